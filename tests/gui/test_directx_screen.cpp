/*
 * Drives the installer window's DirectX screen with simulated clicks and then reads what the
 * fixture recorded: programs started, shortcut macros, error boxes and a pending quit. A test
 * first puts the form's state in place, enters the screen through Button11, and then presses
 * Button10 to start the setup or Button9 to leave without it. State is written after open() and
 * before the deciding click, because that click acts on it. Both ways out are expected to leave a
 * quit pending, even when the setup could not be started.
 */
#include "form_fixture.h"
#include "support/disc_images.h"
#include "support/fake_programs.h"
#include "support/file_contents.h"

#include <QDir>
#include <QtTest>

class TestDirectXScreen : public QObject {
    Q_OBJECT
private slots:
    void opensFromTheWelcomeScreen() {
        FormFixture f;
        f.setInstalledFolder("C:\\Nimbrell");
        TForm1& form = f.open(800, 600);
        QTest::mouseClick(form.ui.Button11, Qt::LeftButton);
        QVERIFY(form.ui.Panel4->isVisible() && form.ui.Panel4->isEnabled());
        QCOMPARE(form.ui.Panel4->geometry(), QRect(0, 0, 800, 600));
        QVERIFY(!form.ui.Panel3->isVisible());
        QVERIFY(!form.ui.Button11->isVisible() && !form.ui.Button11->isEnabled());
        // Both buttons keep a fixed distance from the window's edges: in this 800 by 600 window
        // Button9 lands at (160, 445) and Button10 at (583, 445).
        QCOMPARE(form.ui.Button9->pos(), QPoint(160, 600 - 155));
        QCOMPARE(form.ui.Button10->pos(), QPoint(800 - 217, 600 - 155));
    }

    void installStartsSetupFromTheMediumAndCloses_data() {
        QTest::addColumn<QString>("sourceRoot");
        QTest::addColumn<QString>("folder");
        // Before an install the setup is taken from the medium the window found at start.
        QTest::newRow("before an install") << QString() << "<found medium>/Directx";
        // The source root ends in a slash, and the expected folder has just one separator before
        // Directx.
        QTest::newRow("after an install") << QString("/media/cdrom/") << "/media/cdrom/Directx";
    }
    void installStartsSetupFromTheMediumAndCloses() {
        QFETCH(QString, sourceRoot);
        QFETCH(QString, folder);
        FormFixture f;
        // The rows are built without a fixture, so the first one holds a marker that is replaced
        // here by this fixture's medium; the other row does not contain it and stays as it is.
        folder.replace("<found medium>", f.mountedMedium());
        f.setInstalledFolder("C:\\Nimbrell");
        TForm1& form = f.open();
        form.state.SourceRoot = sourceRoot;
        form.state.InstallDone = 1;
        QTest::mouseClick(form.ui.Button11, Qt::LeftButton);
        QTest::mouseClick(form.ui.Button10, Qt::LeftButton);
        // Comparing the whole list also proves that the setup was started exactly once.
        QCOMPARE(f.launcher.calls, (QList<QStringList>{{"Dxsetup.exe", folder}}));
        // InstallDone is 1 here, yet starting the setup adds no shortcuts; leaving through Button9
        // in that state adds two.
        QVERIFY(f.shortcuts.macros.isEmpty());
        QVERIFY(f.quit.pending());
        QVERIFY(f.errors.shown.isEmpty());
    }

    void findsTheSetupFolderInAnyLetterCase() {
        QTemporaryDir medium;
        // On a file system that tells case apart, DIRECTX is not Directx, so the launcher must be
        // given the name as it stands on the medium.
        QVERIFY(QDir(medium.path()).mkdir("DIRECTX"));
        FormFixture f;
        TForm1& form = f.open();
        form.state.SourceRoot = medium.path() + "/";
        form.Button11Click();
        QTest::mouseClick(form.ui.Button10, Qt::LeftButton);
        QCOMPARE(f.launcher.calls,
                 (QList<QStringList>{{"Dxsetup.exe", medium.path() + "/DIRECTX"}}));
    }

    // No program runs inside a disc image: its Directx folder is copied into the user's cache
    // and the setup started there; a later start replaces the copy. Where the image has no
    // such folder, a box says so and nothing is started.
    void imageSetupIsCopiedOutAndStartedThere_data() {
        QTest::addColumn<bool>("withSetup");
        QTest::newRow("image with its Directx folder") << true;
        QTest::newRow("image without it") << false;
    }
    void imageSetupIsCopiedOutAndStartedThere() {
        QFETCH(bool, withSetup);
        QTemporaryDir root;
        const QString medium = root.path() + "/medium";
        QVERIFY(makeGameFolder(medium));
        // The medium spells the folder DirectX while the copy is expected under Directx, so this
        // also covers finding it in another letter case inside an image.
        if (withSetup)
            QVERIFY(QDir(medium).mkpath("DirectX") &&
                    writeText(medium + "/DirectX/Dxsetup.exe", "setup"));
        QString error;
        const QString image =
            makeDiscImage(medium, root.path(), ImageKind::JolietRockRidge, &error);
        QVERIFY2(!image.isEmpty(), qPrintable(error));
        // Must be in place before the click that copies, so that the copy goes below the temporary
        // folder.
        EnvironmentOverride cacheHome("XDG_CACHE_HOME", QFile::encodeName(root.path() + "/cache"));
        const QString copy = root.path() + "/cache/orvek-setup/Directx";
        // A leftover from an earlier copy: if the new copy were merged into the old one, stale.txt
        // would make the comparison of the two trees fail.
        QVERIFY(QDir().mkpath(copy) && writeText(copy + "/stale.txt", "earlier"));
        FormFixture f;
        TForm1& form = f.open();
        // The image file's own path, with a slash added, serves as the source root, just as a
        // mounted folder would.
        form.state.SourceRoot = image + "/";
        form.Button11Click();

        QTest::mouseClick(form.ui.Button10, Qt::LeftButton);

        QVERIFY(f.quit.pending());
        if (withSetup) {
            QCOMPARE(f.launcher.calls, (QList<QStringList>{{"Dxsetup.exe", copy}}));
            QCOMPARE(treeOf(copy), treeOf(medium + "/DirectX"));
            QVERIFY(f.errors.shown.isEmpty());
        } else {
            // An earlier copy does exist in the cache in this row, and it must not be started in
            // place of the missing folder.
            QVERIFY(f.launcher.calls.isEmpty());
            QCOMPARE(f.errors.shown, QStringList{"無法把光碟映像檔中的 Directx 目錄複製到「" +
                                                 copy + "」，請檢查光碟映像檔及磁碟後再試一次。"});
        }
    }

    void setupThatCannotStartIsReportedBeforeClosing() {
        FormFixture f;
        // Set before the click, since the fake launcher answers with this text; the form must show
        // it unchanged and as the only error.
        f.launcher.failure = "找不到 Dxsetup.exe";
        TForm1& form = f.open();
        form.Button11Click();
        QTest::mouseClick(form.ui.Button10, Qt::LeftButton);
        QCOMPARE(f.errors.shown, QStringList{"找不到 Dxsetup.exe"});
        QVERIFY(f.quit.pending());
    }

    void cancelAddsShortcutsOnlyAfterAnInstall_data() {
        QTest::addColumn<int>("installDone");
        QTest::addColumn<int>("macros");
        QTest::newRow("welcome") << 0 << 0;
        QTest::newRow("after install") << 1 << 2;
    }
    void cancelAddsShortcutsOnlyAfterAnInstall() {
        QFETCH(int, installDone);
        QFETCH(int, macros);
        FormFixture f;
        TForm1& form = f.open();
        // TargetDir is the same in both rows, so the difference between 0 and 2 macros comes from
        // InstallDone alone.
        form.state.InstallDone = installDone;
        form.state.TargetDir = "C:\\Nimbrell";
        form.Button11Click();
        QTest::mouseClick(form.ui.Button9, Qt::LeftButton);
        QCOMPARE(f.shortcuts.macros.size(), macros);
        QVERIFY(f.quit.pending());
    }
};

QTEST_MAIN(TestDirectXScreen)
#include "test_directx_screen.moc"
