#pragma once

#include "install/install_view.h"
#include "install/shared_state.h"
#include "platform/drive_map.h"
#include "platform/error_box.h"
#include "platform/volume.h"

#include <QStringList>

struct InstallRequest {
    QString folderText; // the folder as typed (Edit1)
    bool full = false;  // RadioButton2 checked
    QStringList core, video, music;
};

enum class InstallOutcome {
    NotStarted,  // refused before any file was copied; Button4 is enabled
    FilesFailed, // at least one file is missing or not on the disk; Button4 is enabled again
    Copied,      // every listed file is installed and on the disk
};

// The copying part of the confirm button: checks the folder text and the free space, creates
// the folder, copies the core, video (full install only) and music lists while driving both
// gauges, and flushes the copied files to the disk. Every refusal and failure is reported in
// an error box here. A refused folder text or too little space changes nothing. Once the space
// check passes, SourceRoot ← SourceDir (with its trailing "/"); on Copied, SourceDir ends with
// "Musics/" and TargetDir with "\Musics"; on any other outcome SourceDir is as it was and
// TargetDir is the folder text, so a retry reads the same places. The caller records the
// installation only after Copied.
InstallOutcome Run_Install(SharedState& state, const InstallRequest& request, InstallView& view,
                           ErrorBox& errors, const Volume& volume, const DriveMap& drives);
