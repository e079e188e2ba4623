#pragma once

#include "install/log/install_log.h"
#include "platform/posix_io.h"

#include <QString>

// Reaching the files an install log names again, through descriptors, without following a link
// below the install folder: what a verification checks and a removal takes away.

// Opens the install folder the log names (links on the way to it followed, as the install
// followed them) and checks that it is the folder the install wrote (Is_Logged_Folder: its mark,
// and its identity where the file system keeps inode numbers). The
// descriptor is -1 when it cannot be used: *missing is set when the folder is gone, otherwise
// *error is a sentence for the user (the system's reason, or that the path now leads to another
// folder).
int Open_Logged_Folder(const InstallLog& log, bool* missing, QString* error);

// A logged file inside the install folder, reached from the folder's descriptor: the open
// folder that holds it and its last name. Each folder on the way is opened without following a
// link, so the parent is -1 when one of them is a link, is missing or cannot be opened; `error`
// tells which (ELOOP or ENOTDIR for a link, ENOENT when missing).
struct LoggedEntry {
    Descriptor parent{-1};
    QString name;
    int error = 0; // the errno of the folder that did not open
};
LoggedEntry Open_Logged_Entry(int installFolder, const QString& relativePath);

// The entry of any logged file: one inside the install folder (InstallLog::relativeToFolder) as
// Open_Logged_Entry finds it, one outside it (a menu entry, an icon) through its folder opened by
// path, links on the way followed, as the install wrote it. installFolder is only used for a
// file inside.
LoggedEntry Open_Logged_File(int installFolder, const InstallLog& log,
                             const InstallLog::File& file);

enum class LoggedFileState {
    Unchanged,  // a regular file with the logged size and hash
    Changed,    // something else now: another size or hash, or no longer a regular file
    Missing,    // the name is gone
    Unreadable, // it could not be read; errno tells why
};

// Compares the file `name` in the open folder `parent` with what the install wrote, without
// following a link: a link stands where the file was is Changed. The size is compared first, so
// a file of another size is never read.
LoggedFileState Check_Logged_File(int parent, const QString& name, const InstallLog::File& file);

// Check_Logged_File on an opened entry. An entry whose folder did not open is Missing when the
// folder is gone, Changed when a link or a file stands where the install made a folder (what it
// leads to is not ours), and Unreadable otherwise; errno tells why it is Unreadable.
LoggedFileState Check_Logged_Entry(const LoggedEntry& entry, const InstallLog::File& file);
