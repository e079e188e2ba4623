#pragma once

#include "install/install_lists.h"
#include "install/install_run.h"
#include "support/fixed_volume.h"
#include "support/install_medium.h"
#include "support/recording_install_view.h"
#include "support/test_support.h"
#include "support/tmpfs_mount.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A Wine prefix whose C: is <root>/prefix/drive_c, a medium at <root>/medium started from as
// the working directory, and recording doubles for everything the run shows. As root it all
// lives on its own tmpfs, so the flush at the end of a run does not wait for the shared disk.
struct RunFixture {
    RunFixture() : drives(root.path() + "/prefix") {
        QDir(root.path()).mkpath("prefix/dosdevices");
        QDir(root.path()).mkpath("prefix/drive_c");
        QFile::link("../drive_c", root.path() + "/prefix/dosdevices/c:");
        state.SourceDir = medium() + "/";
    }
    QString medium() const { return root.path() + "/medium"; }
    QString driveC() const { return root.path() + "/prefix/drive_c"; }
    bool writeSmallMedium(bool lowerCase = false) {
        return writeMedium(medium(), lists, smallFileSize, lowerCase);
    }
    InstallOutcome run(bool full, const QString& folderText = "C:\\Nimbrell",
                       const Volume* measured = nullptr) {
        const InstallRequest request{folderText,  full,      lists.core, lists.video,
                                     lists.music, logPath(), interrupted};
        return Run_Install(state, request, view, errors, measured ? *measured : volume, drives);
    }
    QString target() const { return driveC() + "/Nimbrell"; }
    QString logPath() const { return root.path() + "/state/orvek-setup/install-log.json"; }

    QTemporaryDir root;
    TmpfsMount ownFileSystem{root.path(), "size=256m"};
    InstallLists lists = manifestLists();
    SharedState state;
    RecordingInstallView view;
    RecordingErrorBox errors;
    FixedVolume volume{1000};
    DriveMap drives;
    std::function<bool()> interrupted; // handed to every run
};
