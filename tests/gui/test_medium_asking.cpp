/*
 * Checks when the installer asks for the game's medium and what the answer leads to. The fixture's
 * media settings name the start folder, the working folder and the mount table to search, so they
 * are set before open() or create() builds the window. Its mediumAsker stands in for the user:
 * folder or pick is the prepared answer, while told and offered record what was asked. A good
 * answer ends up in state.SourceDir and opens the wanted screen; a refused or cancelled one leaves
 * SourceDir empty and the welcome screen in place.
 */
#include "form_fixture.h"
#include "support/silent_mount.h"

#include <QDir>
#include <QtTest>

namespace {
// The welcome screen is recognised by the absence of the other three, as they are panels laid over
// it.
bool onWelcomeScreen(const TForm1& form) {
    return !form.ui.Panel2->isVisible() && !form.ui.Panel3->isVisible() &&
           !form.ui.Panel4->isVisible();
}
} // namespace

class TestMediumAsking : public QObject {
    Q_OBJECT
    QTemporaryDir m_home; // a working folder that is no medium

private slots:
    // Qt Test runs init() and cleanup() around each test and each data row, so no answer or record
    // carries over. A test's local folders are gone before cleanup() destroys the window.
    void init() { f = std::make_unique<FormFixture>(); }
    void cleanup() { f.reset(); }

    // No answer is prepared, which counts as cancelling. The question must name the working folder
    // that was searched, and nothing may have been touched: no source, no target folder, no
    // registry value.
    void noMediumAsksInsteadOfCopying() {
        f->media = {QString(), m_home.path(), QString(), "tester"};
        QTemporaryDir target;
        TForm1& form = f->open();
        QCOMPARE(f->mediumAsker.questions(), 0); // never at start
        form.ui.Edit1->setText(target.path() + "/Nimbrell");
        QTest::mouseClick(form.ui.Button2, Qt::LeftButton);

        QCOMPARE(f->mediumAsker.told.size(), 1);
        QVERIFY2(f->mediumAsker.told.first().contains("目前的目錄 " + m_home.path()),
                 qPrintable(f->mediumAsker.told.first()));
        QVERIFY(onWelcomeScreen(form));
        QVERIFY(form.ui.Button2->isVisible() && form.ui.Button2->isEnabled());
        QVERIFY(f->errors.shown.isEmpty());
        QVERIFY(form.state.SourceDir.isEmpty() && form.state.SourceRoot.isEmpty());
        // Even the Nimbrell folder must not have been created, so the parent folder is checked.
        QVERIFY(QDir(target.path()).isEmpty());
        QVERIFY(f->registry.values.isEmpty());
    }

    void chosenFolderIsTheMediumOfTheInstall() {
        QTemporaryDir medium, target;
        f->media = {QString(), m_home.path(), QString(), "tester"};
        TForm1& form = f->open();
        // The medium is made from the form's own file lists, so the window has to exist first; the
        // answer is then set before the click that asks for it.
        makeMediumFromForm(medium.path(), form);
        f->mediumAsker.folder = medium.path();
        QTest::mouseClick(form.ui.Button2, Qt::LeftButton);
        QVERIFY(form.ui.Panel2->isVisible() && form.ui.Panel2->isEnabled());
        // SourceDir is kept with a closing slash, though the chosen folder was given without one.
        QCOMPARE(form.state.SourceDir, medium.path() + "/");

        form.ui.Edit1->setText(target.path());
        QTest::mouseClick(form.ui.Button4, Qt::LeftButton);
        QVERIFY2(f->errors.shown.isEmpty(), qPrintable(f->errors.shown.join('\n')));
        QCOMPARE(form.state.SourceRoot, medium.path() + "/");
        // The uninstaller is registered on the medium, not in the target folder.
        QCOMPARE(f->registry.values
                     .value("Software/Microsoft/Windows/CurrentVersion/Uninstall/Vok/"
                            "UninstallString")
                     .first,
                 medium.path() + "/Uninstall.EXE");
        // 087.MID is the last of the music files, so its presence shows that the copying got that
        // far.
        QVERIFY(QFile::exists(target.path() + "/Musics/087.MID"));
        // Still one question after the whole install: the copying uses the medium chosen at
        // Button2 and does not ask again.
        QCOMPARE(f->mediumAsker.questions(), 1);
    }

    // An empty folder is chosen. The refusal names it exactly as it was chosen, and SourceDir
    // stays empty.
    void folderWithoutTheGameIsRefused() {
        QTemporaryDir notAMedium;
        f->media = {QString(), m_home.path(), QString(), "tester"};
        f->mediumAsker.folder = notAMedium.path();
        TForm1& form = f->open();
        QTest::mouseClick(form.ui.Button2, Qt::LeftButton);
        QCOMPARE(f->errors.shown,
                 QStringList{"這個目錄沒有 VOK.EXE，不是遊戲光碟：\n" + notAMedium.path()});
        QVERIFY(onWelcomeScreen(form));
        QVERIFY(form.state.SourceDir.isEmpty());
    }

    void severalMediaOfferAList_data() {
        QTest::addColumn<int>("picked"); // -1: cancelled
        QTest::newRow("second picked") << 1;
        QTest::newRow("cancelled") << -1;
    }
    // With two media mounted the user gets a list instead of the open question. Picking the second
    // opens the options with it as the source; cancelling leaves everything as it was.
    void severalMediaOfferAList() {
        QFETCH(int, picked);
        QTemporaryDir mounts;
        // The names hold a space on purpose: a mountinfo table separates its fields by spaces and
        // writes one inside a path as \040.
        const QStringList media{mounts.path() + "/cd 1", mounts.path() + "/cd 2"};
        for (const QString& medium : media)
            QVERIFY(makeGameFolder(medium));
        QVERIFY(writeMountTable(mounts.path() + "/mountinfo", media));
        f->media = {QString(), m_home.path(), mounts.path() + "/mountinfo", "tester"};
        // The pick carries the closing slash, as the entries offered do.
        if (picked >= 0)
            f->mediumAsker.pick = media[picked] + "/";
        TForm1& form = f->open();
        QTest::mouseClick(form.ui.Button2, Qt::LeftButton);

        const QStringList offered{media[0] + "/", media[1] + "/"};
        // One list was offered, with the media in the order of the mount table.
        QCOMPARE(f->mediumAsker.offered, QList<QStringList>{offered});
        QCOMPARE(form.ui.Panel2->isVisible(), picked >= 0);
        QCOMPARE(form.state.SourceDir, picked >= 0 ? media[picked] + "/" : QString());
    }

    void discMountedAfterStartIsFoundWithoutAsking() {
        QTemporaryDir mounts;
        QVERIFY(writeMountTable(mounts.path() + "/mountinfo", {}));
        f->media = {QString(), m_home.path(), mounts.path() + "/mountinfo", "tester"};
        TForm1& form = f->open();
        QVERIFY(form.state.SourceDir.isEmpty());

        // The disc appears after the window is open, so it can be found only if Button2 searches
        // again. Its program is named in small letters, which must count too.
        QVERIFY(makeGameFolder(mounts.path() + "/cdrom", "vok.exe"));
        QVERIFY(writeMountTable(mounts.path() + "/mountinfo", {mounts.path() + "/cdrom"}));
        QTest::mouseClick(form.ui.Button2, Qt::LeftButton);
        QCOMPARE(f->mediumAsker.questions(), 0);
        QVERIFY(form.ui.Panel2->isVisible());
        QCOMPARE(form.state.SourceDir, mounts.path() + "/cdrom/");
    }

    // A real file system that never answers, mounted where a disc would be.
    void deadMountIsNamedAsNotAnswering() {
        QTemporaryDir mounts;
        const QString nasPath = mounts.path() + "/nas";
        QVERIFY(QDir().mkpath(nasPath));
        QVERIFY(writeMountTable(mounts.path() + "/mountinfo", {nasPath}));
        // Declared after the temporary folder and so destroyed before it: the mount is gone by the
        // time the folder is removed. Where such a mount can't be made, the test is skipped.
        const SilentMount nas(nasPath);
        if (!nas.skipReason().isEmpty())
            QSKIP(qPrintable(nas.skipReason()));
        f->media = {QString(), m_home.path(), mounts.path() + "/mountinfo", "tester"};
        TForm1& form = f->open();
        QTest::mouseClick(form.ui.Button2, Qt::LeftButton);

        QCOMPARE(f->mediumAsker.told.size(), 1);
        QVERIFY2(f->mediumAsker.told.first().contains("　　" + nasPath + "（沒有回應）\n"),
                 qPrintable(f->mediumAsker.told.first()));
        QVERIFY(onWelcomeScreen(form));
        QVERIFY(form.state.SourceDir.isEmpty());
    }

    // The chooser showed the folder, then its server went away: the look at it is given up
    // after the search's bound, and the user is told so.
    void chosenFolderThatStopsAnsweringIsRefused() {
        QTemporaryDir mounts;
        const QString nasPath = mounts.path() + "/nas";
        QVERIFY(QDir().mkpath(nasPath));
        // The table is empty, so the search never meets the silent folder; it is reached through
        // the user's answer alone.
        QVERIFY(writeMountTable(mounts.path() + "/mountinfo", {}));
        const SilentMount nas(nasPath);
        if (!nas.skipReason().isEmpty())
            QSKIP(qPrintable(nas.skipReason()));
        f->media = {QString(), m_home.path(), mounts.path() + "/mountinfo", "tester"};
        f->mediumAsker.folder = nasPath;
        TForm1& form = f->open();
        QTest::mouseClick(form.ui.Button2, Qt::LeftButton);

        QCOMPARE(f->mediumAsker.questions(), 1);
        QCOMPARE(f->errors.shown,
                 QStringList{"這個地方沒有回應，可能在已斷線的網路磁碟上，無法當作遊戲光碟：\n" +
                             nasPath});
        QVERIFY(onWelcomeScreen(form));
        QVERIFY(form.state.SourceDir.isEmpty());
    }

    // The game's folder is given as the start folder, and the window takes it as the source
    // without a click.
    void argumentIsTheStartFolder() {
        QTemporaryDir medium;
        QVERIFY(makeGameFolder(medium.path()));
        f->media = {medium.path(), m_home.path(), f->media.mountTable, "tester"};
        TForm1& form = f->create();
        // Found off the user-interface thread, so it comes after the window is made.
        QTRY_COMPARE(form.state.SourceDir, medium.path() + "/");
    }

    void workingFolderHoldingTheGameComesFirst() {
        QTemporaryDir medium;
        QVERIFY(makeGameFolder(medium.path(), "Vok.exe"));
        // Just the working folder is changed; the other settings stay as the fixture made them.
        f->media.workingDir = medium.path();
        TForm1& form = f->create();
        // Found off the user-interface thread, so it comes after the window is made.
        QTRY_COMPARE(form.state.SourceDir, medium.path() + "/");
    }

    void directXAsksOnAnInstalledSystem_data() {
        QTest::addColumn<bool>("answered");
        QTest::newRow("medium chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    // On an installed system the window opens without asking, and Button11 is what needs the
    // medium. Without an answer Panel4 stays closed and Button11 stays in view.
    void directXAsksOnAnInstalledSystem() {
        QFETCH(bool, answered);
        QTemporaryDir medium;
        QVERIFY(makeGameFolder(medium.path()));
        QVERIFY(QDir(medium.path()).mkdir("DirectX"));
        f->setInstalledFolder("C:\\Nimbrell");
        f->media = {QString(), m_home.path(), QString(), "tester"};
        if (answered)
            f->mediumAsker.folder = medium.path();
        TForm1& form = f->open();
        QCOMPARE(f->mediumAsker.questions(), 0);
        QTest::mouseClick(form.ui.Button11, Qt::LeftButton);
        QCOMPARE(f->mediumAsker.questions(), 1);
        QCOMPARE(form.ui.Panel4->isVisible(), answered);
        QCOMPARE(form.ui.Button11->isVisible(), !answered);
        if (!answered)
            return;
        QTest::mouseClick(form.ui.Button10, Qt::LeftButton);
        // The setup program is started by its bare name, with the medium's DirectX folder given
        // beside it.
        QCOMPARE(f->launcher.calls,
                 (QList<QStringList>{{"Dxsetup.exe", medium.path() + "/DirectX"}}));
    }

    // Button5 and Button6 make do with the installed folder, so neither may ask, although no
    // medium can be found.
    void playingNeedsNoMedium() {
        f->setInstalledFolder("C:\\Nimbrell");
        f->media = {QString(), m_home.path(), QString(), "tester"};
        TForm1& form = f->open();
        QTest::mouseClick(form.ui.Button5, Qt::LeftButton);
        QTest::mouseClick(form.ui.Button6, Qt::LeftButton);
        QCOMPARE(f->mediumAsker.questions(), 0);
    }

private:
    std::unique_ptr<FormFixture> f;
};

QTEST_MAIN(TestMediumAsking)
#include "test_medium_asking.moc"
