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
        QVERIFY(QFile::link("../drive_c", m_prefix.path() + "/dosdevices/c:"));
    }

    void acceptsUsableFolders_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("default") << "C:\\Nimbrell";
        QTest::newRow("blank and chinese") << "C:\\Program Files\\遊戲";
        QTest::newRow("lower-case drive") << "c:\\games";
        QTest::newRow("drive root") << "C:\\";
        QTest::newRow("linux path with dollar") << "/home/me/My $Games";
        QTest::newRow("apostrophe and percent") << "C:\\Bob's 100% Games";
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
        QTest::newRow("delete") << QString("C:\\Vok") + QChar(0x7f) << forbidden;
        QTest::newRow("c1 control") << QString("C:\\Vok") + QChar(0x85) << forbidden;
    }
    void refusesWithReason() {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        QCOMPARE(Folder_Text_Error(text, DriveMap(m_prefix.path())), reason);
    }

private:
    QTemporaryDir m_prefix;
};

QTEST_GUILESS_MAIN(TestFolderText)
#include "test_folder_text.moc"
