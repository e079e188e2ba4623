#pragma once

#include "install/file_progress.h"
#include "install/log/install_log.h"
#include "install/remove_install.h"

// Removal of an install by its log: only what the install wrote, only while it is still as
// written. Paths in the report are absolute host paths.

// Removes the files the log names. First opens the install folder (Open_Logged_Folder): when
// it cannot be opened, or is not the folder the install wrote (it was swapped for another
// folder or a link), nothing at all is removed, *refused is set and `failed` holds the reason.
// A folder that is gone took its files with it; the files outside it (menu entries, icons) are
// still removed. Each file is reached as Open_Logged_File reaches it: one inside below the
// folder's descriptor without following a link, one outside through its folder opened by path,
// as the install wrote it. Each file is removed only when it still has the logged size and hash
// (Check_Logged_File); one changed since the install, or behind a folder that is no longer a
// plain folder, is kept (KeptReason::Changed); one already gone is no error and is not
// reported; one that cannot be checked or removed is in `failed` with the system's reason.
// progress, when set, is told of each file of the log as it is dealt with.
RemovalReport Remove_Logged_Files(const InstallLog& log, bool* refused,
                                  const FileProgress& progress = {});

// Removes the folders the install made, children before parents, each only when empty
// (KeptReason::NotEmpty otherwise), through its parent's open descriptor and only while the
// entry there is the folder the install made (Remove_Folder_If_Same): a link or another folder
// in its place stays (KeptReason::Changed). The install folder is the one Open_Logged_Folder
// knows by its mark, whatever its device and inode are now, and so is a plain folder below it on
// a file system that does not keep inode numbers across mounts. First the install folder's mark
// is taken away when nothing else is left in it (Remove_Lone_Folder_Mark), so that the folder
// can go; a mark that cannot be taken away is in `failed`. Adds to report.
void Remove_Logged_Folders(const InstallLog& log, RemovalReport& report);
