/*
 * Runs the install steps in order over a generated medium and test doubles: copy, registry record,
 * key file, shortcuts. The steps share one error box and one log path, and uninstall works on the
 * same registry, drives, menu and log. A failed copy or key file ends the install early.
 */
#include "support/logged_install.h"

#include "install/install_lists.h"
#include "install/install_run.h"
#include "keys/key_file.h"
#include "support/fixed_volume.h"
#include "support/install_medium.h"
#include "support/recording_install_view.h"
#include "support/test_support.h"
#include "system/install_record.h"
#include "system/shortcuts.h"

#include <QDir>

LoggedInstall::LoggedInstall() {
    icons.images = {{16, "png of 16"}, {32, "png of 32"}};
    const QDir root(m_dir.path());
    m_ready = m_dir.isValid() && root.mkpath("home/data") && root.mkpath("home/config") &&
              root.mkpath("home/state") && root.mkpath("home/games") &&
              writeMedium(m_dir.path() + "/medium", manifestLists(), smallFileSize);
}

QString LoggedInstall::install(const QString& folderText) {
    const InstallLists lists = manifestLists();
    SharedState state;
    state.SourceDir = m_dir.path() + "/medium/";
    RecordingInstallView view;
    FlagQuitRequest quit;
    // Once the shortcut step posts quit, later messages go to dismissed and stay out of the
    // returned text.
    RecordingErrorBox errors(&quit);
    FixedVolume volume{1000};
    // The false asks for the typical size, so the video list is empty.
    const InstallRequest request{folderText, false, lists.core, {}, lists.music, logPath(), {}};
    const InstallOutcome copied = Run_Install(state, request, view, errors, volume, drives);
    if (copied != InstallOutcome::Copied && copied != InstallOutcome::PartlyCopied)
        return "copy: " + errors.shown.join(" / ");
    // The boxes of the files the medium could not give; the steps after the copy go on.
    skippedBoxes = errors.shown;
    // Otherwise the box of a skipped file would make the final result non-empty, which means a
    // failed step.
    errors.shown.clear();
    state.TargetDir = folderText;
    Write_Install_Record(registry, state);
    if (!Write_Key_File(registry, drives, logPath(), errors, 0, 1, 2, 3))
        return "key file: " + errors.shown.join(" / ");
    Run_Shortcut_Sequence(menu, errors, state, logPath(), [&quit] { quit.post(); });
    return errors.shown.join(" / ");
}

UninstallOutcome LoggedInstall::uninstall() {
    return Remove_Installation(registry, drives, menu, {KeyFileName}, logPath());
}
