#pragma once

#include "install/install_view.h"
#include "platform/error_box.h"

#include <QString>
#include <QStringList>
#include <functional>

// What a repair of the installed files did.
struct RepairResult {
    enum class Status {
        Repaired,         // every repairable file was copied again and the log updated
        NothingInstalled, // no log
        Unusable,         // the log cannot be read, or the install folder cannot be used
        Failed,           // a file could not be copied (its box was shown), or the log could
                          // not be written
        Interrupted,      // interrupted() said to stop
    };
    Status status = Status::NothingInstalled;
    QString error;             // Unusable: the sentence for the user
    QStringList repaired;      // host paths copied again
    QStringList notRepairable; // host paths found missing, changed or unreadable that this
                               // cannot mend: files not from the medium, unreadable files, and
                               // files behind a link where the install made a folder
};

namespace RepairMessages {
QString folderGone(const QString& hostFolder);
}

// Checks the files of the install log at logPath (Verify_Install) and copies again, from the
// medium folder mediumDir (ending in "/"), every one of the install lists that is missing or
// changed, and those the install went on without (InstallLog::missing), through the install's
// own copy (Copy_File: the same chunks, temporary name and hash), then flushes them and writes
// the log with their new entries (a file installed now is no longer missing). A file this
// medium cannot give either is skipped, as the install skips it, and stays as logged; any other
// failure ends the repair there. Unusable, with nothing
// copied, when the medium and the install folder overlap (install/medium_overlap.h). Every file
// goes in through the install folder as opened and checked against the log (Open_Logged_Folder),
// the music folder opened from it without following a link; the temporary files an earlier,
// killed run left in both are cleared first, as the install clears them. The music folder is
// made again when it is gone. interrupted is asked as the install run asks it.
RepairResult Repair_Install(const QString& logPath, const QString& mediumDir, InstallView& view,
                            ErrorBox& errors, const std::function<bool()>& interrupted);
