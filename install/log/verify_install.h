#pragma once

#include "install/file_progress.h"
#include "install/log/logged_files.h"

#include <QList>
#include <QString>

// What a check of the installed files against the install log found.
struct VerifyResult {
    enum class Status {
        Checked,          // the log was read and every file it names was looked at
        NothingInstalled, // no log: nothing installed, or an install made before logs were kept
        LogUnreadable,    // the log could not be read; `error` says why, nothing was checked
    };
    // A logged file that is not as the install wrote it: Changed (also a link, or a link or file
    // standing where the install made a folder on its way), Missing (also when a folder on its way
    // is gone), or Unreadable (`reason` is the system's).
    struct Finding {
        QString path; // absolute host path
        LoggedFileState state;
        QString reason;
    };
    // A listed file the install went on without, as the log names it (InstallLog::missing):
    // never installed, so not checked, and apart from the findings of what changed since.
    struct NotInstalled {
        QString path;   // absolute host path
        QString reason; // the sentence of its box at the install
    };

    Status status = Status::NothingInstalled;
    QString logPath;
    QString error; // LogUnreadable: the sentence for the user
    // Not empty when the install folder could not be used (it cannot be opened, or its path now
    // leads to another folder): the files inside it were not checked and count as unchecked.
    QString folderError;
    qsizetype total = 0;              // files the log names
    qsizetype unchanged = 0;          // of these, those exactly as written
    qsizetype unchecked = 0;          // of these, those inside a folder that could not be used
    QList<Finding> findings;          // in the log's order
    QList<NotInstalled> notInstalled; // in the log's order

    // True when the log was read, every file it names is as the install wrote it, and none is
    // missing since the install.
    bool allMatch() const {
        return status == Status::Checked && unchanged == total && notInstalled.isEmpty();
    }
};

// Reads the install log at logPath (Read_Install_Log, which refuses a log naming anything
// outside the places an install writes to) and compares every file it names with the size and
// hash the install logged, reading only files whose size still matches. Files inside the install
// folder are reached from the folder's descriptor once it is known for the one installed into
// (Open_Logged_Folder), never through a link below it; a file outside it (a menu entry, an icon)
// from its parent folder's path. A missing install folder makes its files Missing; one that
// cannot be opened or is another folder now sets folderError and leaves its files unchecked.
// The files the install went on without are named in notInstalled, whatever stands in their
// place now.
// Reads only: nothing on the disk is changed.
VerifyResult Verify_Install(const QString& logPath, const FileProgress& progress);
