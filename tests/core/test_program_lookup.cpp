#include "platform/linux/program_lookup.h"
#include "support/fake_programs.h"
#include "support/file_contents.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestProgramLookup : public QObject {
    Q_OBJECT
private slots:
    // Folders below the temporary one: a/ and b/ hold an executable "prog", c/ one that is
    // not executable, d/ a folder named "prog". The working folder is a/.
    void findsProgramsInAbsoluteEntriesOnly_data() {
        QTest::addColumn<QString>("searchPath"); // "@" stands for the temporary folder
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // below the temporary folder; "" for not found
        QTest::newRow("first entry wins") << "@/a:@/b"
                                          << "prog"
                                          << "/a/prog";
        QTest::newRow("dot is skipped") << ".:@/b"
                                        << "prog"
                                        << "/b/prog";
        QTest::newRow("relative folder is skipped") << "a:@/b"
                                                    << "prog"
                                                    << "/b/prog";
        QTest::newRow("empty entry is skipped") << ":@/b"
                                                << "prog"
                                                << "/b/prog";
        QTest::newRow("only relative entries") << ".:a::"
                                               << "prog"
                                               << "";
        QTest::newRow("not executable is skipped") << "@/c:@/b"
                                                   << "prog"
                                                   << "/b/prog";
        QTest::newRow("folder of that name is skipped") << "@/d:@/b"
                                                        << "prog"
                                                        << "/b/prog";
        QTest::newRow("missing folder is skipped") << "@/none:@/b"
                                                   << "prog"
                                                   << "/b/prog";
        QTest::newRow("nowhere") << "@/c:@/d"
                                 << "prog"
                                 << "";
        QTest::newRow("name with a slash") << "@"
                                           << "a/prog"
                                           << "";
        QTest::newRow("empty name") << "@/a"
                                    << ""
                                    << "";
    }
    void findsProgramsInAbsoluteEntriesOnly() {
        QFETCH(QString, searchPath);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("a") && QDir(dir.path()).mkpath("b") &&
                QDir(dir.path()).mkpath("c") && QDir(dir.path()).mkpath("d/prog"));
        QVERIFY(writeScript(dir.path() + "/a/prog", "") && writeScript(dir.path() + "/b/prog", ""));
        QVERIFY(writeText(dir.path() + "/c/prog", "#!/bin/sh\n"));
        const QString oldFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path() + "/a"));
        const QString found = Find_Program(name, searchPath.replace('@', dir.path()));
        QVERIFY(QDir::setCurrent(oldFolder));
        QCOMPARE(found, expected.isEmpty() ? QString() : dir.path() + expected);
    }

    void readsThisProcesssPath() {
        QTemporaryDir dir;
        QVERIFY(writeScript(dir.path() + "/orvek-probe", ""));
        const EnvironmentOverride path("PATH", QFile::encodeName(".:" + dir.path()));
        QCOMPARE(Find_Program("orvek-probe"), dir.path() + "/orvek-probe");
    }
};

QTEST_GUILESS_MAIN(TestProgramLookup)
#include "test_program_lookup.moc"
