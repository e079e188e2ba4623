/*
 * Runs Choose_Medium on search results filled in by hand, with a scripted asker in the user's
 * place and an error box that records. One medium is returned without a question, several lead to
 * a pick among them, and none leads to a notice of where the search looked and a request for a
 * folder. The tests check the result together with the number of questions and the exact texts,
 * since a right answer reached by asking twice would still be wrong.
 */
#include "install/medium/medium_choice.h"
#include "support/fake_mounts.h"
#include "support/scripted_medium_asker.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using MaybeText = std::optional<QString>;
// Makes the optional text usable as a column of test data.
Q_DECLARE_METATYPE(MaybeText)

class TestMediumChoice : public QObject {
    Q_OBJECT
private slots:
    // Folder names are relative to a scratch folder holding "disc" (with VOK.EXE), "lower"
    // (with vok.exe) and "empty".
    void choosesOrAsks_data() {
        // "found" is what the search brought, "pick" the answer when several are offered, "folder"
        // the answer when none was found. "refused" tells whether the error box must appear.
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<MaybeText>("pick");
        QTest::addColumn<MaybeText>("folder");
        QTest::addColumn<MaybeText>("expected");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("refused");
        // An empty optional. As an answer it means that the user gave none, as the expected value
        // that no medium was chosen.
        const MaybeText cancel;
        QTest::newRow("one found is used without asking")
            << QStringList{"disc/"} << cancel << cancel << MaybeText("disc/") << 0 << false;
        QTest::newRow("several: the one picked")
            << QStringList{"disc/", "lower/"} << MaybeText("lower/") << cancel
            << MaybeText("lower/") << 1 << false;
        QTest::newRow("several: cancelled")
            << QStringList{"disc/", "lower/"} << cancel << cancel << cancel << 1 << false;
        // An answer outside the offered list is treated like a cancel: nothing is chosen, and no
        // error is shown.
        QTest::newRow("several: an answer that was not offered")
            << QStringList{"disc/", "lower/"} << MaybeText("empty/") << cancel << cancel << 1
            << false;
        // The folder is picked as "disc" and comes back as "disc/", with the closing slash that
        // found media have too.
        QTest::newRow("none: a folder holding the game")
            << QStringList() << cancel << MaybeText("disc") << MaybeText("disc/") << 1 << false;
        QTest::newRow("none: a folder holding vok.exe")
            << QStringList() << cancel << MaybeText("lower") << MaybeText("lower/") << 1 << false;
        // One question only: after the refusal the choice ends without a medium instead of asking
        // again.
        QTest::newRow("none: a folder without the game")
            << QStringList() << cancel << MaybeText("empty") << cancel << 1 << true;
        QTest::newRow("none: cancelled")
            << QStringList() << cancel << cancel << cancel << 1 << false;
    }
    void choosesOrAsks() {
        QFETCH(QStringList, found);
        QFETCH(MaybeText, pick);
        QFETCH(MaybeText, folder);
        QFETCH(MaybeText, expected);
        QFETCH(int, questions);
        QFETCH(bool, refused);
        QTemporaryDir scratch;
        const QString root = scratch.path() + "/";
        QVERIFY(makeGameFolder(root + "disc") && makeGameFolder(root + "lower", "vok.exe"));
        QVERIFY(QDir().mkpath(root + "empty"));
        // The rows are built before the scratch folder exists, so its path is put in front here:
        // "lower/" becomes "<scratch>/lower/". An empty optional passes through, so a cancel stays
        // a cancel.
        const auto inScratch = [&](const MaybeText& name) {
            return name ? MaybeText(root + *name) : name;
        };
        MediumSearch search;
        search.startFolder = root + "home";
        for (const QString& medium : found)
            search.media << root + medium;
        ScriptedMediumAsker asker;
        asker.pick = inScratch(pick);
        asker.folder = inScratch(folder);
        RecordingErrorBox errors;

        QCOMPARE(Choose_Medium(search, asker, errors), inScratch(expected));
        QCOMPARE(asker.questions(), questions);
        // One entry in "offered" means that the list was shown once, with the media in the order
        // of the search.
        if (found.size() > 1)
            QCOMPARE(asker.offered, QList<QStringList>{search.media});
        // "empty" can be written into the text because the single refused row picks that folder.
        QCOMPARE(errors.shown,
                 refused ? QStringList{"這個目錄沒有 VOK.EXE，不是遊戲光碟：\n" + root + "empty"}
                         : QStringList());
    }

    // The chooser's filter names the game's program and every image suffix, as the sentence
    // telling what to pick does.
    void chooserOffersTheGameAndEveryImage() {
        // Spelled out in full, so adding an image suffix means changing this line as well.
        QCOMPARE(MediumMessages::chooseFilter(), "遊戲光碟 (VOK.EXE *.iso *.cue *.bin)");
    }

    // The indents in the expected texts are full-width blanks, one before a place and two before a
    // mount point; ordinary blanks would not match.
    void tellsWhereItLooked_data() {
        QTest::addColumn<bool>("fromArgument");
        QTest::addColumn<QStringList>("mountPoints");
        QTest::addColumn<QStringList>("silent");
        QTest::addColumn<QString>("expected");
        const QStringList none;
        QTest::newRow("working folder and two mounts")
            << false << QStringList{"/media/me/USB", "/mnt"} << none
            << "找不到遊戲光碟，下列地方都沒有 VOK.EXE：\n"
               "　目前的目錄 /home/me\n"
               "　已掛載的光碟及 /media、/run/media/me、/mnt 下的磁碟：\n"
               "　　/media/me/USB\n"
               "　　/mnt\n"
               "請按 OK，再選擇遊戲光碟上的 VOK.EXE 或光碟映像檔（.iso、.cue、.bin）。";
        // Without mount points the line naming the roots stays and ends in "沒有", so the user still
        // learns that they were searched.
        QTest::newRow("working folder, nothing mounted")
            << false << QStringList() << none
            << "找不到遊戲光碟，下列地方都沒有 VOK.EXE：\n"
               "　目前的目錄 /home/me\n"
               "　已掛載的光碟及 /media、/run/media/me、/mnt 下的磁碟：沒有\n"
               "請按 OK，再選擇遊戲光碟上的 VOK.EXE 或光碟映像檔（.iso、.cue、.bin）。";
        // With a folder given, the mounts are not searched, so the text has no line for them.
        QTest::newRow("the folder given")
            << true << QStringList() << none
            << "找不到遊戲光碟，下列地方都沒有 VOK.EXE：\n"
               "　指定的目錄 /home/me\n"
               "請按 OK，再選擇遊戲光碟上的 VOK.EXE 或光碟映像檔（.iso、.cue、.bin）。";
        // A silent mount is marked in its place in the list, and one sentence about silent folders
        // is added before the closing request.
        QTest::newRow("a mount that does not answer")
            << false << QStringList{"/mnt/nas", "/media/me/USB"} << QStringList{"/mnt/nas"}
            << "找不到遊戲光碟，下列地方都沒有 VOK.EXE：\n"
               "　目前的目錄 /home/me\n"
               "　已掛載的光碟及 /media、/run/media/me、/mnt 下的磁碟：\n"
               "　　/mnt/nas（沒有回應）\n"
               "　　/media/me/USB\n"
               "沒有回應的目錄可能在已斷線的網路磁碟上，已略過。\n"
               "請按 OK，再選擇遊戲光碟上的 VOK.EXE 或光碟映像檔（.iso、.cue、.bin）。";
        QTest::newRow("the folder given does not answer")
            << true << QStringList() << QStringList{"/home/me"}
            << "找不到遊戲光碟，下列地方都沒有 VOK.EXE：\n"
               "　指定的目錄 /home/me（沒有回應）\n"
               "沒有回應的目錄可能在已斷線的網路磁碟上，已略過。\n"
               "請按 OK，再選擇遊戲光碟上的 VOK.EXE 或光碟映像檔（.iso、.cue、.bin）。";
        // This silent folder is neither the start folder nor a mount point, so it gets a line of
        // its own.
        QTest::newRow("the medium used before does not answer")
            << false << QStringList() << QStringList{"/mnt/nas/game/"}
            << "找不到遊戲光碟，下列地方都沒有 VOK.EXE：\n"
               "　目前的目錄 /home/me\n"
               "　已掛載的光碟及 /media、/run/media/me、/mnt 下的磁碟：沒有\n"
               "　先前使用的目錄 /mnt/nas/game/（沒有回應）\n"
               "沒有回應的目錄可能在已斷線的網路磁碟上，已略過。\n"
               "請按 OK，再選擇遊戲光碟上的 VOK.EXE 或光碟映像檔（.iso、.cue、.bin）。";
    }
    void tellsWhereItLooked() {
        QFETCH(bool, fromArgument);
        QFETCH(QStringList, mountPoints);
        QFETCH(QStringList, silent);
        QFETCH(QString, expected);
        MediumSearch search;
        search.startFolder = "/home/me";
        search.fromArgument = fromArgument;
        // Left empty with an argument, as Find_Medium leaves it.
        if (!fromArgument)
            search.mountRoots = QStringList{"/media", "/run/media/me", "/mnt"};
        search.mountPoints = mountPoints;
        search.silent = silent;
        ScriptedMediumAsker asker;
        RecordingErrorBox errors;
        // No media are set, so this takes the path that tells where the search looked; the asker
        // has no answer set, so nothing is chosen.
        QVERIFY(!Choose_Medium(search, asker, errors));
        QCOMPARE(asker.told, QStringList{expected});
    }
};

QTEST_MAIN(TestMediumChoice)
#include "test_medium_choice.moc"
