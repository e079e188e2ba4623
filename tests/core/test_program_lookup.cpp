/*
 * Checks that a program is looked up only in the absolute entries of a PATH list, in their order,
 * and only where it can be run. Each data row gives a list and the expected hit; the test builds
 * the folders afresh, puts their real path in for "@", steps into the root and compares.
 */
#include "platform/program_lookup.h"
#include "support/file_contents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestProgramLookup : public QObject {
    Q_OBJECT
private slots:
    void findsOnlyInAbsoluteEntries_data() {
        // "@" stands for a temporary folder holding bin/ and other/ with an executable
        // orvek-setup each, and plain/ with a non-executable one.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute entry") << "/nowhere:@/bin"
                                        << "@/bin/orvek-setup";
        QTest::newRow("first absolute entry wins") << "@/other:@/bin"
                                                   << "@/other/orvek-setup";
        // From the test's current folder, bin holds a runnable orvek-setup, so an empty result
        // means the entry was passed over, not that nothing was there.
        QTest::newRow("relative entry skipped") << "bin:/nowhere"
                                                << "";
        QTest::newRow("dot skipped") << ".:/nowhere"
                                     << "";
        QTest::newRow("empty entry skipped") << ":/nowhere"
                                             << "";
        // The name turns up in plain/ first, yet the search must go on to bin/.
        QTest::newRow("file that cannot run skipped") << "@/plain:@/bin"
                                                      << "@/bin/orvek-setup";
        QTest::newRow("empty PATH") << ""
                                    << "";
    }
    void findsOnlyInAbsoluteEntries() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        for (const char* folder : {"bin", "other", "plain"}) {
            const QString program = root.path() + "/" + folder + "/orvek-setup";
            QVERIFY(QDir(root.path()).mkdir(folder));
            QVERIFY(writeText(program, "#!/bin/sh\n"));
            if (QString(folder) != "plain")
                QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
        }
        // With a root of /tmp/x, "@/other:@/bin" becomes "/tmp/x/other:/tmp/x/bin"; an empty
        // expectation stays empty.
        path.replace('@', root.path());
        expected.replace('@', root.path());
        // Relative entries would find bin/orvek-setup from here.
        QVERIFY(QDir::setCurrent(root.path()));
        QCOMPARE(Find_Program_On_Absolute_Path("orvek-setup", path), expected);
    }
};

QTEST_GUILESS_MAIN(TestProgramLookup)
#include "test_program_lookup.moc"
