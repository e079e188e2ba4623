/*
 * Checks how WineGameHost::attachCdDrive picks a drive letter and what it leaves in the prefix.
 * FakeWine stands in for Wine: a shell snippet set with setBehaviour answers each call, and the
 * calls are recorded for comparison. A successful attach must query the drive types, then add one,
 * and leave a link in dosdevices; a failed query must change nothing.
 */
#include "platform/linux/wine/wine_game_host.h"
#include "support/fake_wine.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace {
const QString DrivesKey = "HKLM\\Software\\Wine\\Drives";

// `reg query` of the drives key as Wine prints it, one value a line.
QByteArray listedDrives(const QStringList& values) {
    // The text becomes a printf format inside single quotes in the shell, so escapes are doubled:
    // printf turns the backslash sequences into CR LF and single backslashes. A value must not
    // contain a percent sign or a single quote.
    QByteArray text = "\\r\\nHKEY_LOCAL_MACHINE\\\\Software\\\\Wine\\\\Drives\\r\\n";
    for (const QString& value : values)
        text += "    " + value.toUtf8() + "    REG_SZ    hd\\r\\n";
    // The arguments start with "reg", so $2 is the subcommand. Anything but a query, such as the
    // later "reg add", succeeds without output.
    return "[ \"$2\" = query ] && { printf '" + text + "\\r\\n'; exit 0; }; exit 0";
}
} // namespace

class TestWineGameHost : public QObject {
    Q_OBJECT
private slots:
    // A letter is free only with neither a link nor a drive type of its own: a type the user set
    // without a link is never overwritten (and deleted after the game).
    void attachesTheFirstFreeLetter_data() {
        QTest::addColumn<QByteArray>("behaviour");
        QTest::addColumn<QString>("linked"); // letters linked already
        QTest::addColumn<QString>("letter");
        // Exit status 1 from the query counts as no types set, so D is free. Status 3 in the other
        // test is an error.
        QTest::newRow("no drives key") << QByteArray("[ \"$2\" = query ] && exit 1; exit 0") << ""
                                       << "D";
        QTest::newRow("no value") << listedDrives({}) << ""
                                  << "D";
        QTest::newRow("d: typed, not linked") << listedDrives({"d:"}) << ""
                                              << "E";
        QTest::newRow("D: typed in capitals") << listedDrives({"D:"}) << ""
                                              << "E";
        // D is ruled out by its type and E by its link, which leaves F.
        QTest::newRow("d: typed, e: linked") << listedDrives({"d:", "c:"}) << "e"
                                             << "F";
        QTest::newRow("a value that names no drive") << listedDrives({"dd:", "(Default)"}) << ""
                                                     << "D";
    }
    void attachesTheFirstFreeLetter() {
        QFETCH(QByteArray, behaviour);
        QFETCH(QString, linked);
        QFETCH(QString, letter);
        FakeWine wine;
        QVERIFY(wine.ready() && wine.setBehaviour(behaviour));
        for (const QChar taken : linked)
            QVERIFY(wine.linkDrive(taken.toLatin1(), wine.medium()));
        WineGameHost host(wine.prefix(), wine.runner, qEnvironmentVariable("PATH"));
        const QString disc = QDir::cleanPath(wine.medium());
        QString error;
        // The letter is returned as a capital, while the link and the registry value use lower
        // case: "D" goes with "d:".
        QCOMPARE(host.attachCdDrive(disc, &error), std::optional<QChar>(letter[0]));
        QCOMPARE(error, QString());
        const QString lower = letter.toLower();
        QCOMPARE(QFileInfo(wine.prefix() + "/dosdevices/" + lower + ":").symLinkTarget(), disc);
        const QList<FakeWine::Call> calls = wine.calls();
        // Exactly two calls, with the query first: the types have to be known before one is
        // written.
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].arguments, (QStringList{"reg", "query", DrivesKey}));
        QCOMPARE(calls[1].arguments, (QStringList{"reg", "add", DrivesKey, "/v", lower + ":", "/t",
                                                  "REG_SZ", "/d", "cdrom", "/f"}));
    }

    // Drive types that cannot be read leave every letter alone.
    void takesNoLetterWhenTheTypesCannotBeRead() {
        FakeWine wine;
        QVERIFY(wine.ready() && wine.setBehaviour("echo 'reg: failed' >&2; exit 3"));
        WineGameHost host(wine.prefix(), wine.runner, qEnvironmentVariable("PATH"));
        QString error;
        QCOMPARE(host.attachCdDrive(wine.medium(), &error), std::nullopt);
        QCOMPARE(error, WineGameHostMessages::cannotReadDriveTypes(
                            "wine reg 執行失敗（結束代碼 3）：reg: failed"));
        // Only the query ran, so no type was added, and the check below shows that no link was
        // made for d: either.
        QCOMPARE(wine.calls().size(), 1);
        QVERIFY(!QFileInfo(wine.prefix() + "/dosdevices/d:").isSymLink());
    }
};

QTEST_GUILESS_MAIN(TestWineGameHost)
#include "test_wine_game_host.moc"
