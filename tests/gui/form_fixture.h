#pragma once

#include "app/window/tform1.h"
#include "support/fake_mounts.h"
#include "support/scripted_medium_asker.h"
#include "support/service_doubles.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

// A main window over test doubles, shown at a chosen size (the offscreen platform has no
// window manager, so the outer size is the client size).
struct FormFixture {
    FlagQuitRequest quit;
    RecordingErrorBox errors{&quit};
    FixedProcessSnapshot processes;
    MemoryRegistry registry;
    RecordingLauncher launcher;
    RecordingStarter starter;
    RecordingShortcutService shortcuts;
    FixedVolume volume{100000};
    QTemporaryDir winePrefix;
    ScriptedMediumAsker mediumAsker;
    QTemporaryDir stateHome;
    QString installLog = stateHome.path() + "/orvek-setup/install-log.json";
    // One disc is mounted (mountedMedium(), holding VOK.EXE), so the window finds a medium
    // wherever the test runs; a working folder that holds the game comes first, as for a user.
    // Clear media.mountTable for a machine with no disc. An empty media.workingDir is the
    // working folder when the window is made.
    QTemporaryDir mounts;
    MediumPlaces media{QString(), QString(), mounts.path() + "/mountinfo", "tester"};
    std::unique_ptr<TForm1> form;

    FormFixture() {
        QVERIFY(makeGameFolder(mountedMedium()));
        QVERIFY(writeMountTable(media.mountTable, {mountedMedium()}));
    }
    QString mountedMedium() const { return mounts.path() + "/cdrom"; }

    void setInstalledFolder(const QString& folder) {
        registry.values["Software/Nimbrell/Vok/RootDir"] = {folder, true};
    }

    // The window as start-up leaves it, not yet shown.
    TForm1& create() {
        MediumPlaces places = media;
        if (places.workingDir.isEmpty())
            places.workingDir = QDir::currentPath();
        const Services services{
            processes, registry, launcher, shortcuts,   volume,     DriveMap(winePrefix.path()),
            errors,    quit,     places,   mediumAsker, installLog, starter};
        form = std::make_unique<TForm1>(services);
        return *form;
    }

    // The keyboard screen as the end of an install run opens it, for a game in gameFolder.
    TForm1& openKeyboardAfterInstall(const QString& gameFolder) {
        setInstalledFolder(gameFolder);
        open();
        form->state.InstallDone = 1;
        form->state.TargetDir = gameFolder;
        form->Button6Click();
        return *form;
    }

    // Shown with the given outer size (frame included, as the layout counts it), painted once,
    // with the screens it builds after that paint.
    TForm1& open(int width = 640, int height = 480) {
        create().show();
        const QSize frame = form->frameGeometry().size() - form->size();
        form->setFixedSize(QSize(width, height) - frame);
        // A clear stop rather than a null control in the test that goes on.
        if (!QTest::qWaitFor([this] { return form->ui.Button3 != nullptr; }))
            qFatal("the window built no screens after its first paint");
        return *form;
    }
};

// Answers the next modal message box with OK and keeps what it said.
struct MessageBoxCatcher {
    QString caption;
    QString text;
    void arm() {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return arm();
            caption = box->windowTitle();
            text = box->text();
            box->accept();
        });
    }
};

// A tiny medium holding every file the options screen lists (music in "Musics"), each with its
// own pattern, `skip` left out, so that a whole install run takes milliseconds.
inline void makeMediumFromForm(const QString& root, TForm1& form, const QString& skip = QString()) {
    form.buildScreens();
    QVERIFY(QDir(root).mkpath("Musics"));
    int seed = 0;
    const auto write = [&](const QListWidget* list, const QString& folder) {
        for (int i = 0; i < list->count(); ++i) {
            const QString name = list->item(i)->text();
            if (name != skip)
                QVERIFY(writePatternFile(folder + "/" + name, 1000 + 37 * seed, seed));
            ++seed;
        }
    };
    write(form.ui.ListBox1, root);
    write(form.ui.ListBox3, root);
    write(form.ui.ListBox2, root + "/Musics");
}
