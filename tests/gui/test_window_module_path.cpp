#include "app/window_module.h"
#include "support/file_contents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Which module the program loads: the one its build put beside it, or the installed one; never
// one that lies beside a copy of the program.
class TestWindowModulePath : public QObject {
    Q_OBJECT
private slots:
    void chosenByWhereTheProgramRuns_data() {
        QTest::addColumn<QString>("beside"); // what lies beside the program: a file, a folder
        QTest::addColumn<bool>("besideProgram");
        QTest::newRow("a build tree") << "CMakeCache.txt" << true;
        QTest::newRow("a copy with the module beside it") << "orvek-setup-window.so" << false;
        QTest::newRow("a folder named as the cache") << "CMakeCache.txt/" << false;
        QTest::newRow("nothing") << "" << false;
    }
    void chosenByWhereTheProgramRuns() {
        QFETCH(QString, beside);
        QFETCH(bool, besideProgram);
        QTemporaryDir folder;
        if (beside.endsWith('/'))
            QVERIFY(QDir(folder.path()).mkdir(beside));
        else if (!beside.isEmpty())
            QVERIFY(writeText(folder.filePath(beside), "x"));
        const QString installed = "/usr/lib/x86_64-linux-gnu/orvek-setup/orvek-setup-window.so";

        QCOMPARE(Window_Module_Path(folder.path(), installed),
                 besideProgram ? folder.filePath("orvek-setup-window.so") : installed);
    }

    // Where the program's own path is not known, its folder is no folder of the build.
    void aRelativeFolderIsNoBuildTree() {
        QTemporaryDir folder;
        QVERIFY(writeText(folder.filePath("CMakeCache.txt"), "x"));
        const QString working = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        const QString path = Window_Module_Path(".", "/usr/lib/orvek-setup/orvek-setup-window.so");
        QVERIFY(QDir::setCurrent(working));
        QCOMPARE(path, "/usr/lib/orvek-setup/orvek-setup-window.so");
    }

    void aMissingModuleIsSaidWithItsPath() {
        QString error;
        QVERIFY(!Load_Window_Entry("/nonexistent/orvek-setup-window.so", &error));
        QVERIFY2(error.startsWith("orvek-setup: the window cannot be loaded: "), qPrintable(error));
        QVERIFY2(error.contains("/nonexistent/orvek-setup-window.so"), qPrintable(error));
    }

    void aLibraryWithoutTheEntryIsRefused() {
        QString error;
        const QString zlib = "/usr/lib/x86_64-linux-gnu/libz.so.1";
        if (!QFile::exists(zlib))
            QSKIP("no libz.so.1 where Debian keeps it");
        QVERIFY(!Load_Window_Entry(zlib, &error));
        QVERIFY2(error.startsWith("orvek-setup: " + zlib + " is not the window's module: "),
                 qPrintable(error));
    }
};

QTEST_MAIN(TestWindowModulePath)
#include "test_window_module_path.moc"
