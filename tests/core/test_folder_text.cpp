/*
 * Checks how the text typed as install folder is judged and then resolved. Folder_Text_Error
 * returns an empty string for a usable text or one sentence with the reason, and
 * Resolve_Folder_Text turns an accepted text into the form to record and the folder on the host.
 * Both look up drive letters in a DriveMap over a small prefix that initTestCase builds once for
 * all tests. The folders named below that prefix are not created, so a text can be accepted before
 * its folder exists.
 */
#include "install/folder_text.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestFolderText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_prefix.isValid());
        QVERIFY(QDir(m_prefix.path()).mkpath("drive_c") &&
                QDir(m_prefix.path()).mkpath("dosdevices"));
        // The target is relative to dosdevices, as in a Wine prefix. No other letter is linked,
        // which is why Q: can serve as the unmapped drive below.
        QVERIFY(QFile::link("../drive_c", m_prefix.path() + "/dosdevices/c:"));
    }

    void acceptsUsableFolders_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("default") << "C:\\Nimbrell";
        QTest::newRow("blank and chinese") << "C:\\Program Files\\遊戲";
        QTest::newRow("lower-case drive") << "c:\\games";
        QTest::newRow("drive root") << "C:\\";
        // Characters such as $, ' and % are legal in folder names and must pass, although a shell
        // or a desktop entry treats them specially.
        QTest::newRow("linux path with dollar") << "/home/me/My $Games";
        QTest::newRow("apostrophe and percent") << "C:\\Bob's 100% Games";
        QTest::newRow("home") << "~";
        QTest::newRow("below home") << "~/Games/Nimbrell";
        // Two dots are refused as a whole component, not as a substring: "..Games.." is an
        // ordinary name.
        QTest::newRow("dots in a name") << "/home/me/..Games../v1.2";
        QTest::newRow("current folder component") << "C:\\Games\\.\\Nim";
    }
    void acceptsUsableFolders() {
        QFETCH(QString, text);
        QCOMPARE(Folder_Text_Error(text, DriveMap(m_prefix.path())), QString());
    }

    void refusesWithReason_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        const QString empty = "請輸入安裝目錄。";
        const QString forbidden = "安裝目錄不可含有下列字元：\" * ? < > | 或控制字元。";
        const QString notFull = "安裝目錄必須是完整的路徑，例如 C:\\Nimbrell。";
        QTest::newRow("empty") << "" << empty;
        QTest::newRow("relative") << "Games" << notFull;
        // Without a separator after the colon, Windows takes the path from the current folder of
        // that drive, so it names no fixed place.
        QTest::newRow("drive-relative") << "C:Games" << notFull;
        QTest::newRow("unc") << "\\\\server\\games" << notFull;
        QTest::newRow("unmapped drive") << "Q:\\x"
                                        << "找不到磁碟機 Q:，請安裝至其它磁碟機。";
        QTest::newRow("double quote") << "C:\\Vok\" /x" << forbidden;
        QTest::newRow("star") << "C:\\V*k" << forbidden;
        QTest::newRow("question mark") << "C:\\V?k" << forbidden;
        QTest::newRow("less than") << "C:\\V<k" << forbidden;
        QTest::newRow("greater than") << "C:\\V>k" << forbidden;
        QTest::newRow("bar") << "C:\\V|k" << forbidden;
        QTest::newRow("newline") << "C:\\Vok\nExec=x" << forbidden;
        QTest::newRow("tab in linux path") << "/home/me/a\tb" << forbidden;
        // U+007F and U+0085 are control characters above the range below 0x20, so a check for
        // small codes alone would let them through. Building them with QChar keeps 0x85 a code
        // point instead of a stray byte in a UTF-8 literal.
        QTest::newRow("delete") << QString("C:\\Vok") + QChar(0x7f) << forbidden;
        QTest::newRow("c1 control") << QString("C:\\Vok") + QChar(0x85) << forbidden;
        const QString parent =
            "安裝目錄不可含有「..」，請直接輸入要安裝的目錄，例如 C:\\Nimbrell。";
        QTest::newRow("parent in a drive path") << "C:\\..\\Games" << parent;
        QTest::newRow("parent at the end") << "C:\\Games\\.." << parent;
        QTest::newRow("parent in a linux path") << "/home/me/L/../game" << parent;
        // Drive paths may mix both separators, so ".." has to be found between slashes too.
        QTest::newRow("parent with a slash in a drive path") << "C:\\Games/../x" << parent;
        QTest::newRow("parent below home") << "~/../other" << parent;
        const QString backslash = "以 / 或 ~ 開頭的安裝目錄不可含有「\\」，請用 / 分隔目錄名稱。";
        // On Linux a backslash is a legal character in a name: "Games\Nim" would become one folder
        // of that name instead of Nim inside Games.
        QTest::newRow("backslash in a linux path") << "/home/me/Games\\Nim" << backslash;
        QTest::newRow("backslash below home") << "~/Games\\Nim" << backslash;
        // A leading ~ stands for the home folder when it is alone or followed by a slash; "~other"
        // is neither and counts as an incomplete path.
        QTest::newRow("another user's home") << "~other/Games" << notFull;
    }
    void refusesWithReason() {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        QCOMPARE(Folder_Text_Error(text, DriveMap(m_prefix.path())), reason);
    }

    // What the install records and writes to, for each accepted form: one host folder, absolute
    // and without "." components or doubled separators.
    void resolvesToOneFolder_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("host"); // "@prefix" and "@home" stand for the folders
        // The host path goes through the dosdevices link as it stands and is not resolved to
        // drive_c.
        QTest::newRow("drive path") << "C:\\Nimbrell"
                                    << "C:\\Nimbrell"
                                    << "@prefix/dosdevices/c:/Nimbrell";
        // The separator after the colon stays in the record, where "C:" alone would be
        // drive-relative, but is dropped from the host path.
        QTest::newRow("drive root") << "C:\\"
                                    << "C:\\"
                                    << "@prefix/dosdevices/c:";
        // The record keeps the text as typed, "." included; the cleaning up applies to the host
        // path.
        QTest::newRow("drive path, current folder") << "C:\\Games\\.\\Nim"
                                                    << "C:\\Games\\.\\Nim"
                                                    << "@prefix/dosdevices/c:/Games/Nim";
        QTest::newRow("linux path, trailing slash") << "/opt/遊戲 Nim/"
                                                    << "/opt/遊戲 Nim/"
                                                    << "/opt/遊戲 Nim";
        QTest::newRow("linux path, doubled slash") << "/opt//Nim"
                                                   << "/opt//Nim"
                                                   << "/opt/Nim";
        // Here the record differs from the typed text: ~ is expanded, so what is recorded stays a
        // full path.
        QTest::newRow("home") << "~"
                              << "@home"
                              << "@home";
        QTest::newRow("below home") << "~/Games/Nim"
                                    << "@home/Games/Nim"
                                    << "@home/Games/Nim";
    }
    void resolvesToOneFolder() {
        QFETCH(QString, text);
        QFETCH(QString, recorded);
        QFETCH(QString, host);
        // Takes the path by value because replace() edits in place. With the prefix at /tmp/p,
        // "@prefix/dosdevices/c:" becomes "/tmp/p/dosdevices/c:".
        const auto placed = [this](QString path) {
            return path.replace("@prefix", m_prefix.path()).replace("@home", QDir::homePath());
        };
        const DriveMap drives(m_prefix.path());
        // Resolving is checked for accepted texts, so each row must first pass the same judgement
        // as in the tests above.
        QCOMPARE(Folder_Text_Error(text, drives), QString());
        const ResolvedFolder folder = Resolve_Folder_Text(text, drives);
        QCOMPARE(folder.text, placed(recorded));
        QCOMPARE(folder.host, placed(host));
    }

private:
    // Filled by initTestCase and afterwards just read, so the order of the tests does not matter.
    QTemporaryDir m_prefix;
};

QTEST_GUILESS_MAIN(TestFolderText)
#include "test_folder_text.moc"
