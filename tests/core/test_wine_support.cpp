/*
 * Checks two questions asked before Wine is used: which machine a program file is built for, and
 * whether the installed Wine can run 32-bit programs. The first is answered from bytes written to
 * a temporary file. The second is answered from a made-up Wine installation, whose loader is
 * really started through QProcessRunner, so the result depends on how a process ends and not only
 * on which files are there.
 */
#include "platform/linux/qprocess_runner.h"
#include "platform/linux/wine/wine_support.h"
#include "support/fake_programs.h"
#include "support/file_contents.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestWineSupport : public QObject {
    Q_OBJECT
private slots:
    void readsTheMachineFromThePeHeader_data() {
        QTest::addColumn<QByteArray>("bytes"); // "pe:XXXX" for a PE header naming machine XXXX
        QTest::addColumn<int>("machine");
        QTest::newRow("32-bit program") << QByteArray("pe:014c") << int(PeMachine::X86);
        QTest::newRow("64-bit program") << QByteArray("pe:8664") << int(PeMachine::X64);
        QTest::newRow("arm program") << QByteArray("pe:01c0") << int(PeMachine::Other);
        QTest::newRow("shell script") << QByteArray("#!/bin/sh\nexit 0\n") << int(PeMachine::NotPe);
        QTest::newRow("empty file") << QByteArray("") << int(PeMachine::NotPe);
        // These 64 bytes are a full DOS header whose PE offset, stored at byte 60, is zero. It
        // leads back to "MZ", which is no PE signature.
        QTest::newRow("MZ only, DOS program")
            << QByteArray("MZ") + QByteArray(62, '\0') << int(PeMachine::NotPe);
        // 2 + 58 bytes come before the offset field, which then reads 0x0000ffff, or 65535, in a
        // file of 64 bytes. The length 4 is given because the literal contains zero bytes.
        QTest::newRow("PE offset past the end")
            << QByteArray("MZ") + QByteArray(58, '\0') + QByteArray("\xff\xff\x00\x00", 4)
            << int(PeMachine::NotPe);
        QTest::newRow("missing file") << QByteArray("-") << int(PeMachine::NotPe);
    }
    void readsTheMachineFromThePeHeader() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, machine);
        QTemporaryDir dir;
        const QString path = dir.path() + "/VOK.EXE";
        // The digits after "pe:" are read as hex, so "pe:014c" writes machine 0x014c. An empty
        // text is still written as an empty file; only "-" leaves the file out.
        if (bytes.startsWith("pe:"))
            QVERIFY(writePeHeader(path, quint16(bytes.mid(3).toUShort(nullptr, 16))));
        else if (bytes != "-")
            QVERIFY(writeText(path, bytes));
        QCOMPARE(int(Read_Pe_Machine(path)), machine);
    }

    void findsWhetherWineRuns32BitPrograms_data() {
        QTest::addColumn<QString>("wine");   // script (Debian's kind) or elf64 (a 64-bit loader)
        QTest::addColumn<QString>("loader"); // none, runs, fails or broken
        QTest::addColumn<int>("support");
        QTest::newRow("debian, no wine32") << "script"
                                           << "none" << int(Wine32Support::NoLoader);
        QTest::newRow("debian, wine32 runs") << "script"
                                             << "runs" << int(Wine32Support::Present);
        QTest::newRow("debian, wine32 fails") << "script"
                                              << "fails" << int(Wine32Support::CannotRun);
        QTest::newRow("debian, kernel refuses wine32") << "script"
                                                       << "broken" << int(Wine32Support::CannotRun);
        // No separate loader exists in this row, and support is still Present because `wine`
        // itself is the 64-bit loader.
        QTest::newRow("64-bit loader as wine") << "elf64"
                                               << "none" << int(Wine32Support::Present);
    }
    void findsWhetherWineRuns32BitPrograms() {
        QFETCH(QString, wine);
        QFETCH(QString, loader);
        QFETCH(int, support);
        QTemporaryDir dir;
        const QString winePath = dir.path() + "/wine";
        if (wine == "script")
            QVERIFY(writeScript(winePath, "exit 0\n"));
        else
            QVERIFY(QFile::copy("/bin/true", winePath));
        // The lib folder is made in every row, so "none" means a folder without a loader in it.
        const QString loaderPath = dir.path() + "/lib/wine";
        QVERIFY(QDir(dir.path()).mkdir("lib"));
        // The script succeeds only when its first argument is --version.
        if (loader == "runs")
            QVERIFY(writeScript(loaderPath, "[ \"$1\" = --version ] && echo wine-8.0\n"));
        if (loader == "fails")
            QVERIFY(writeScript(loaderPath,
                                "echo 'error while loading shared libraries' >&2; exit 127\n"));
        if (loader == "broken")
            QVERIFY(writeUnrunnableElf32(loaderPath));
        QProcessRunner runner;
        // The first candidate never exists, so the check has to go on to the second. The `wine`
        // script exits with 0 but must not count as proof of 32-bit support.
        QCOMPARE(int(Check_Wine_32_Bit(winePath, {dir.path() + "/none", loaderPath}, runner)),
                 support);
    }
};

QTEST_GUILESS_MAIN(TestWineSupport)
#include "test_wine_support.moc"
