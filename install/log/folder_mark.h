#pragma once

#include "install/log/install_log.h"

#include <QByteArray>

// The install folder's mark: a small file the install writes into the folder it copies to,
// holding a random id that the log keeps too. Device and inode name a folder only while its file
// system stays mounted, and not even that on some (FUSE, which sshfs is; vfat; exfat), so the
// mark is what still tells, after a remount, that a folder is the one installed into, and what a
// copy of the folder on another disk does not share with it.

// The mark's name in the install folder.
inline const QByteArray Folder_Mark_Name = QByteArrayLiteral(".orvek-setup-folder");

// Writes the mark into the open install folder, the one the install copies into through that
// same descriptor; puts its id into log.folderMark. The id is
// new, unless the folder has a mark already (an install into it before, whose log must still fit
// it should this run not finish). The mark is rewritten all the same.
// The mark is written under a temporary name and renamed into place within the opened folder,
// neither name followed when it is a link, so it replaces whatever stood under its name and
// never writes through a link. Not flushed: the install flushes its folder before it writes the
// log that names the id. False, with errno set, when any step fails.
bool Mark_Install_Folder(int folder, InstallLog& log);

// True when the open folder is the one the log names: its mark holds log.folderMark and, on a
// file system that keeps inode numbers across mounts, it also has log.identity. A log written
// before folders were marked (no folderMark) is checked by log.identity alone.
bool Is_Logged_Folder(int folder, const InstallLog& log);

// False when the file system holding the open folder is known to number its inodes afresh
// on each mount (FUSE, vfat and msdos, exfat); true for the others, and when it cannot be told.
bool Keeps_Inode_Numbers(int folder);

// Removes the mark from the open install folder when it is all that is left in it, so that the
// folder can go too; a folder still holding anything else keeps its mark, which a later removal
// needs to know it again. Only a mark with the logged id is removed. False, with errno set, when
// the folder cannot be read or the mark cannot be removed.
bool Remove_Lone_Folder_Mark(int folder, const InstallLog& log);
