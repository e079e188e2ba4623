#pragma once

#include "install/log/install_log.h"

#include <QString>
#include <QStringList>

// Where an install writes outside its own folder, and so where alone a log may name a file or
// a folder made: the menu's folders under the XDG homes, taken from the environment as the menu
// service takes them (desktop entries, directory entries, merge files, the hicolor icons), and
// the installer's state folder, the folder of the log at logPath (the log itself, the
// uninstaller copied there from a disc image).
QStringList Install_Log_Places(const QString& logPath);

// The first path the log names that lies outside the places an install writes to; empty when
// there is none. A file or folder below the install folder, as the log names it, is only ever
// reached from the install folder once that is known for the one installed into
// (Open_Logged_Folder), so it is not looked at here. Any other file must lie in one of `places`.
// Any other folder made must lie in one of them or on the way to one of them or to the install
// folder (a parent made for it). Where a path lies is told by opening its folder, links on the
// way followed as the install followed them, and walking up through ".." to "/" comparing
// identities; names below the nearest folder that still exists are compared as names.
QString First_Path_Outside(const InstallLog& log, const QStringList& places);
