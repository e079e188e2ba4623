#include "platform/linux/ini_registry.h"
#include "platform/setup_error.h"
#include "support/tmpfs_mount.h"
#include "system/install_record.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString RootDirPath = "Software/Nimbrell/Vok/RootDir";
const QString UninstallPath = "Software/Microsoft/Windows/CurrentVersion/Uninstall/Vok/";

SharedState installedState(const QString& target, const QString& sourceRoot) {
    SharedState state;
    state.TargetDir = target;
    state.SourceRoot = sourceRoot;
    return state;
}

bool writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush();
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Message of the SetupError that `call` throws, or "-" when it throws none.
template <typename Call> QString setupErrorOf(Call call) {
    try {
        call();
    } catch (const SetupError& error) {
        return error.message();
    }
    return "-";
}

// Stores values in memory and refuses to store the value named `failing`.
class RefusingRegistry : public Registry {
public:
    explicit RefusingRegistry(QString failing) : m_failing(std::move(failing)) {}
    Value readString(const QString&, const QString&) const override { return {}; }
    bool writeString(const QString& key, const QString& name, const QString&) override {
        if (name == m_failing)
            return false;
        written << key + '/' + name;
        return true;
    }
    QStringList written;

private:
    QString m_failing;
};
} // namespace

class TestInstallRecord : public QObject {
    Q_OBJECT
private slots:
    void writesTheThreeValues() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/config/orvek-setup/HKEY_LOCAL_MACHINE.ini";
        IniRegistry registry(path);
        Write_Install_Record(registry, installedState("C:\\Nimbrell", "D:\\"));

        QSettings raw(path, QSettings::IniFormat);
        QCOMPARE(raw.value(RootDirPath).toString(), "C:\\Nimbrell");
        QCOMPARE(raw.value(UninstallPath + "DisplayName").toString(), "Orvanthefor Windows 95");
        QCOMPARE(raw.value(UninstallPath + "UninstallString").toString(), "D:\\Uninstall.EXE");
        QCOMPARE(Read_Root_Dir(registry), "C:\\Nimbrell");
    }

    void roundTripsFolderTexts_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("drive path") << "C:\\Games\\Vok";
        QTest::newRow("trailing backslash kept") << "C:\\Nimbrell\\";
        QTest::newRow("linux path") << "/home/me/Games/Nimbrell";
        QTest::newRow("chinese and blanks") << "C:\\遊戲 資料夾\\ Vok ";
        QTest::newRow("comma") << "C:\\a, b";
        QTest::newRow("ini syntax") << "@Variant(x);=[k]\"q\"";
    }
    void roundTripsFolderTexts() {
        QFETCH(QString, folder);
        QTemporaryDir dir;
        const QString path = dir.path() + "/record.ini";
        IniRegistry registry(path);
        Write_Install_Record(registry, installedState(folder, "/cd/"));
        QCOMPARE(Read_Root_Dir(IniRegistry(path)), folder);
    }

    void replacesOwnValuesAndKeepsOthers() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/record.ini";
        {
            QSettings raw(path, QSettings::IniFormat);
            raw.setValue(RootDirPath, "C:\\Old");
            raw.setValue("Software/Nimbrell/Vok/Version", "1.0");
            raw.setValue(UninstallPath + "DisplayName", "Old name");
            raw.setValue(UninstallPath + "Publisher", "Nimbrell");
            raw.setValue("Software/Other/Value", "other");
        }
        IniRegistry registry(path);
        Write_Install_Record(registry, installedState("E:\\New", "/media/cdrom/"));

        QSettings raw(path, QSettings::IniFormat);
        QCOMPARE(raw.value(RootDirPath).toString(), "E:\\New");
        QCOMPARE(raw.value("Software/Nimbrell/Vok/Version").toString(), "1.0");
        QCOMPARE(raw.value(UninstallPath + "DisplayName").toString(), "Orvanthefor Windows 95");
        QCOMPARE(raw.value(UninstallPath + "Publisher").toString(), "Nimbrell");
        QCOMPARE(raw.value(UninstallPath + "UninstallString").toString(),
                 "/media/cdrom/Uninstall.EXE");
        QCOMPARE(raw.value("Software/Other/Value").toString(), "other");
    }

    void readsEmptyWithoutRecord_data() {
        QTest::addColumn<QByteArray>("ini"); // "-" means no file at all
        QTest::newRow("no file") << QByteArray("-");
        QTest::newRow("empty file") << QByteArray("");
        QTest::newRow("other keys only") << QByteArray("[Software]\nNimbrell\\Other=x\n");
        QTest::newRow("empty value") << QByteArray("[Software]\nNimbrell\\Vok\\RootDir=\n");
        QTest::newRow("no data") << QByteArray("[Software]\nNimbrell\\Vok\\RootDir=@Invalid()\n");
    }
    void readsEmptyWithoutRecord() {
        QFETCH(QByteArray, ini);
        QTemporaryDir dir;
        const QString path = dir.path() + "/record.ini";
        if (ini != "-")
            QVERIFY(writeText(path, ini));
        QCOMPARE(Read_Root_Dir(IniRegistry(path)), "");
    }

    void rejectsValuesThatAreNotText_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("list") << QByteArray("[Software]\nNimbrell\\Vok\\RootDir=C:\\\\a, b\n");
        QTest::newRow("bytes") << QByteArray("[Software]\nNimbrell\\Vok\\RootDir=@ByteArray(x)\n");
        QTest::newRow("number rect")
            << QByteArray("[Software]\nNimbrell\\Vok\\RootDir=@Rect(1 2 3 4)\n");
    }
    void rejectsValuesThatAreNotText() {
        QFETCH(QByteArray, ini);
        QTemporaryDir dir;
        const QString path = dir.path() + "/record.ini";
        QVERIFY(writeText(path, ini));
        QCOMPARE(setupErrorOf([&] { Read_Root_Dir(IniRegistry(path)); }),
                 "Invalid data type for 'RootDir'");
    }

    void rejectsAMapWrittenByQSettings() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/record.ini";
        QSettings(path, QSettings::IniFormat).setValue(RootDirPath, QVariantMap{{"a", 1}});
        QCOMPARE(setupErrorOf([&] { Read_Root_Dir(IniRegistry(path)); }),
                 "Invalid data type for 'RootDir'");
    }

    void failedWriteRaisesAndKeepsTheOldRecord_data() {
        QTest::addColumn<bool>("withOldFile");
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("read-only folder, old record") << true << false;
        QTest::newRow("read-only folder, no record yet") << false << false;
        QTest::newRow("full disk, old record") << true << true;
    }
    void failedWriteRaisesAndKeepsTheOldRecord() {
        QFETCH(bool, withOldFile);
        QFETCH(bool, fullDisk);
        QTemporaryDir dir;
        TmpfsMount mount(dir.path(), "size=64k");
        if (!mount.mounted())
            QSKIP("cannot mount a tmpfs here (needs root)");
        const QString path = dir.path() + "/record.ini";
        IniRegistry registry(path);
        if (withOldFile)
            Write_Install_Record(registry, installedState("C:\\Old", "D:\\"));
        const QByteArray before = fileBytes(path);
        if (fullDisk)
            QVERIFY(fillFileSystem(dir.path() + "/filler"));
        else
            QVERIFY(mount.remount("ro"));

        QCOMPARE(setupErrorOf(
                     [&] { Write_Install_Record(registry, installedState("C:\\New", "E:\\")); }),
                 "Failed to set data for 'RootDir'");
        QCOMPARE(fileBytes(path), before);
        // The value that could not be stored must not show up in later reads of this process.
        QCOMPARE(Read_Root_Dir(registry), withOldFile ? "C:\\Old" : "");
    }

    void storePathThatIsAFolderRaises() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/record.ini";
        QVERIFY(QDir().mkdir(path));
        IniRegistry registry(path);
        QCOMPARE(setupErrorOf(
                     [&] { Write_Install_Record(registry, installedState("C:\\New", "E:\\")); }),
                 "Failed to set data for 'RootDir'");
        QCOMPARE(Read_Root_Dir(registry), "");
    }

    void stopsAtTheFirstValueThatFails_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("writtenBefore");
        QTest::newRow("RootDir") << "RootDir" << 0;
        QTest::newRow("DisplayName") << "DisplayName" << 1;
        QTest::newRow("UninstallString") << "UninstallString" << 2;
    }
    void stopsAtTheFirstValueThatFails() {
        QFETCH(QString, failing);
        QFETCH(int, writtenBefore);
        RefusingRegistry registry(failing);
        QCOMPARE(setupErrorOf([&] { Write_Install_Record(registry, installedState("C:\\V", "")); }),
                 "Failed to set data for '" + failing + "'");
        QCOMPARE(registry.written.size(), writtenBefore);
    }

    void defaultPathFollowsXdgConfigHome_data() {
        QTest::addColumn<QByteArray>("configHome"); // "-" means unset
        QTest::addColumn<QString>("expectedFolder");
        QTest::newRow("set") << QByteArray("/srv/conf") << "/srv/conf";
        QTest::newRow("unset") << QByteArray("-") << QDir::homePath() + "/.config";
        QTest::newRow("empty") << QByteArray("") << QDir::homePath() + "/.config";
        QTest::newRow("relative is ignored") << QByteArray("conf") << QDir::homePath() + "/.config";
    }
    void defaultPathFollowsXdgConfigHome() {
        QFETCH(QByteArray, configHome);
        QFETCH(QString, expectedFolder);
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        if (configHome == "-")
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configHome);
        const QString path = IniRegistry::defaultPath();
        if (wasSet)
            qputenv("XDG_CONFIG_HOME", saved);
        else
            qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(path, expectedFolder + "/orvek-setup/HKEY_LOCAL_MACHINE.ini");
    }
};

QTEST_GUILESS_MAIN(TestInstallRecord)
#include "test_install_record.moc"
