#pragma once

#include "install/install_view.h"
#include "install/shared_state.h"
#include "platform/drive_map.h"
#include "platform/error_box.h"
#include "platform/volume.h"

#include <QStringList>
#include <functional>

enum class CopyResult; // install/copy_file.h

struct InstallRequest {
    QString folderText; // the folder as typed (Edit1)
    bool full = false;  // RadioButton2 checked
    QStringList core, video, music;
    // Where the install log is written once every file is on the disk (Install_Log_Default_Path
    // in the installer); empty for no log.
    QString logPath;
    // Asked after every chunk and before every file: true ends the run there, as a failed run
    // ends but with no box (a signal asked it to stop). Empty: the run is never stopped.
    std::function<bool()> interrupted;
};

// What an install run tells the user in its boxes.
namespace InstallRunMessages {
// The folder's drive is too small for the chosen size.
QString fullNeedsMoreSpace();
QString typicalNeedsMoreSpace();
QString spaceUnknown(const QString& folderText);
// folderText: the folder as shown (the install folder, its "\Musics", the log's folder); error:
// the errno of the failure, named in the sentence where the user can act on it.
QString folderNotMade(const QString& folderText, int error = 0);
// The summaries of a run that ended unfinished.
QString filesFailed(qint64 failed);
QString diskFull(qint64 missing);
QString folderUnwritable(const QString& folderText, qint64 missing);
QString mediumGone(qint64 missing);
QString logUnwritable(const QString& logPath);
QString notFlushed();
// The box after a run that went on without files the medium could not give.
QString filesMissing(qint64 missing);
} // namespace InstallRunMessages

enum class InstallOutcome {
    // Refused before any file was copied: a bad folder text, a folder that is the medium's or
    // holds it (install/medium_overlap.h), too little space, a folder that cannot be created,
    // or an earlier run's temporary file that cannot be removed. Button4 is enabled.
    NotStarted,
    // Every listed file was tried and at least one is missing for a reason of the install
    // folder (its music folder cannot be made), none could be installed at all, or the copies
    // could not be flushed to the disk. One box per failed file, then a summary; nothing is
    // logged. Button4 is enabled again.
    FilesFailed,
    // The run ended at the first file that met a full disk (ENOSPC, EDQUOT), a folder that
    // refuses new files (read-only, no write permission: CopyResult::TargetUnwritable), or after
    // a failure that found the medium's top folder gone; later files were not tried. One box for
    // that file, then a summary asking to free space, to make the folder writable (naming it as
    // typed, or its "\Musics" in the music phase) or to check the disc. Button4 is enabled
    // again.
    Stopped,
    // request.interrupted() said to stop: no box; the file being copied is not installed and
    // later files were not tried, as after Stopped. Button4 is enabled again.
    Interrupted,
    // Every listed file is installed and on the disk.
    Copied,
    // Every listed file was tried; the medium could not give some of them (CopyResult::Refused
    // or Failed: a read error, a file missing, refused or cut short on the medium), each with its
    // box, and the run went on without them. The others are installed and on the disk, and the
    // log names the missing ones with the sentence of their box (InstallLog::missing), so that
    // a repair from a good copy of the medium can install them; state.MissingFiles lists them.
    // No summary box: the caller records the installation as after Copied, then tells the user
    // (InstallRunMessages::filesMissing).
    PartlyCopied,
};

// A failure of the medium (CopyResult::Refused or Failed: the file is not there, refused,
// unreadable or cut short) meets only that file: an install or a repair goes on without it.
bool Is_Medium_Failure(CopyResult result);

// The copying part of the confirm button: checks the folder text, that the folder and the
// medium (SourceDir) are apart, and the free space, creates the folder, opens it once (every
// file then goes in through that descriptor, the music folder opened from it without following
// a link), clears the temporary files that an earlier, interrupted run left in the folder
// and its "Musics" (install/copy_temporary.h), copies the core, video (full install only) and
// music lists while driving both gauges, and flushes the copied files to the disk. Only regular
// files lying inside the medium's top folder (SourceRoot) are copied, also in the music phase.
// Every refusal and failure is reported in an error box here. A refused folder text, a
// folder overlapping the medium or too little space changes nothing. Once the space check passes,
// SourceRoot ← SourceDir (with its trailing "/") and TargetDir ← the folder text as resolved
// (Resolve_Folder_Text), which the log names and the caller records as it is; on Copied and
// PartlyCopied, SourceDir ends with "Musics/"; on any other outcome SourceDir is as it was, so a
// retry reads the same places. No temporary file of this run is left on any outcome (one whose
// removal the system refuses is cleared by the next run). Files installed before a failure stay;
// the caller records the installation only after Copied or PartlyCopied. From a disc image
// (install/medium/medium.h), once every listed file is installed or missing from the medium, the
// image's Uninstall.EXE is copied into the install log's folder with Copy_File and logged by its
// absolute path, so that the removal takes it away; then state.UninstallerPath names it (it is
// empty after a run from a folder, or without a log). A copy that fails fails the run: the record
// would name an uninstaller that is not there.
InstallOutcome Run_Install(SharedState& state, const InstallRequest& request, InstallView& view,
                           ErrorBox& errors, const Volume& volume, const DriveMap& drives);
