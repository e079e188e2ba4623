#include "platform/linux/shell_launcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
bool writeScript(const QString& path, const QByteArray& body) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("#!/bin/sh\n" + body) > 0 &&
           file.setPermissions(file.permissions() | QFile::ExeOwner) && file.flush();
}

QStringList lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Sets PATH for the life of the object.
class PathOverride {
public:
    explicit PathOverride(const QByteArray& path) : m_saved(qgetenv("PATH")) {
        qputenv("PATH", path);
    }
    ~PathOverride() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};
} // namespace

class TestShellLauncher : public QObject {
    Q_OBJECT
private slots:
    void startsANativeProgramFoundIgnoringCase() {
        QTemporaryDir dir;
        QVERIFY(writeScript(dir.path() + "/run.sh", "pwd > marker\n"));
        QString error;
        QVERIFY(ShellLauncher().open("RUN.SH", dir.path(), &error));
        QCOMPARE(error, "");
        QTRY_COMPARE(lines(dir.path() + "/marker"), QStringList{dir.path()});
    }

    void exactSpellingWinsOverOthers() {
        QTemporaryDir dir;
        QVERIFY(writeScript(dir.path() + "/run.sh", "echo lower > marker\n"));
        QVERIFY(writeScript(dir.path() + "/RUN.SH", "echo upper > marker\n"));
        QVERIFY(ShellLauncher().open("RUN.SH", dir.path(), nullptr));
        QTRY_COMPARE(lines(dir.path() + "/marker"), QStringList{"upper"});
    }

    void startsAWindowsProgramThroughWine() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("bin") && QDir(dir.path()).mkdir("game"));
        QVERIFY(writeScript(dir.path() + "/bin/wine",
                            "{ pwd; printf '%s\\n' \"$@\"; } > wine-called\n"));
        QVERIFY(writeScript(dir.path() + "/game/vok.exe", ""));
        const PathOverride path(QFile::encodeName(dir.path() + "/bin"));
        QVERIFY(ShellLauncher().open("Vok.exe", dir.path() + "/game", nullptr));
        QTRY_COMPARE(lines(dir.path() + "/game/wine-called"),
                     (QStringList{dir.path() + "/game", dir.path() + "/game/vok.exe"}));
    }

    void reportsWhatCannotStart_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("folder"); // below the temporary folder
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing folder") << "run.sh"
                                        << "/none"
                                        << "folder";
        QTest::newRow("missing file") << "Vok.exe"
                                      << ""
                                      << "program";
        QTest::newRow("folder with the name") << "sub"
                                              << ""
                                              << "program";
        QTest::newRow("path outside the folder") << "../run.sh"
                                                 << "/sub"
                                                 << "program";
        QTest::newRow("path below the folder") << "sub/run.sh"
                                               << ""
                                               << "program";
        QTest::newRow("empty name") << ""
                                    << ""
                                    << "program";
        QTest::newRow("not executable") << "README.TXT"
                                        << ""
                                        << "start";
        QTest::newRow("windows program without wine") << "SETUP.EXE"
                                                      << ""
                                                      << "wine";
    }
    void reportsWhatCannotStart() {
        QFETCH(QString, program);
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("sub/bin") && QDir(dir.path()).mkpath("empty"));
        QVERIFY(writeScript(dir.path() + "/run.sh", "touch started\n"));
        QVERIFY(writeScript(dir.path() + "/sub/run.sh", "touch started\n"));
        QVERIFY(writeScript(dir.path() + "/Setup.exe", ""));
        QFile text(dir.path() + "/readme.txt");
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("text") == 4);
        text.close();
        const PathOverride path(QFile::encodeName(dir.path() + "/empty"));

        const QString workingDir = dir.path() + folder;
        QString error;
        QVERIFY(!ShellLauncher().open(program, workingDir, &error));
        if (expected == "folder")
            QCOMPARE(error, LauncherMessages::missingFolder(workingDir));
        else if (expected == "program")
            QCOMPARE(error, LauncherMessages::missingProgram(program, workingDir));
        else if (expected == "start")
            QCOMPARE(error, LauncherMessages::startFailed(dir.path() + "/readme.txt"));
        else
            QCOMPARE(error, LauncherMessages::missingWine(program));
        QVERIFY(!ShellLauncher().open(program, workingDir, nullptr));
    }

    void messagesNameTheProblem() {
        QCOMPARE(LauncherMessages::missingWine("Vok.exe"),
                 "找不到 Wine，無法執行 Windows 程式 Vok.exe，請先安裝 Wine");
        QCOMPARE(LauncherMessages::missingProgram("Vok.exe", "/games"),
                 "在資料夾 /games 中找不到程式 Vok.exe");
        QCOMPARE(LauncherMessages::missingFolder("Directx"), "找不到資料夾 Directx，無法啟動程式");
        QCOMPARE(LauncherMessages::startFailed("/g/x"), "無法啟動程式 /g/x");
    }
};

QTEST_GUILESS_MAIN(TestShellLauncher)
#include "test_shell_launcher.moc"
