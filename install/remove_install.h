#pragma once

#include "install/install_lists.h"
#include "platform/folder_identity.h"

#include <QList>
#include <QString>
#include <QStringList>

// Why a removal left something in place.
enum class KeptReason {
    ReadOnly,   // a listed file without write permission for its owner: the user protected it
    NotAFile,   // a listed file name that is a folder now: the install never wrote it
    NotAFolder, // the music folder's name is a file now: the install never wrote it
    Link,       // the music folder is a link: not followed, so what it leads to stays
    NotEmpty,   // a folder that still holds something the install did not write
    HomeFolder, // the install folder is the home folder or a folder above it
    Changed,    // a logged file or folder that is no longer what the install wrote
};

struct RemovalReport {
    struct Kept {
        QString path;
        KeptReason reason;
    };
    struct Failed {
        QString path;
        QString reason; // the system's reason, as strerror words it
    };
    QStringList removed;        // files, in the order removed: music files, the other files,
                                // the key file
    QStringList removedFolders; // in the order removed: the music folder, the install folder
    QList<Kept> kept;
    QList<Failed> failed;

    // True when nothing of the install is left that the removal should have taken: nothing
    // failed, and nothing was kept but names the install never wrote, files changed since the
    // install and folders that hold something else (a saved game) or that are the home folder.
    // A command exits with 0 then.
    bool complete() const;
};

// The sentences a report is told in.
namespace RemovalMessages {
QString keptBecause(KeptReason reason);
QString notAbsolute();
} // namespace RemovalMessages

// Removes what an install put into hostFolder (the host path of the recorded install folder,
// absolute; links on the way to it are followed, as the install followed them):
//  1. every name of lists.music in its MusicFolder subfolder, then that folder when empty;
//  2. every name of lists.core and lists.video (whichever size was installed), then every name
//     of settingsFiles (the files the setup writes into the folder after the copy, such as the
//     key file);
//  3. the install folder itself when empty.
// Only these names are ever touched, so a saved game stays, and so does the folder holding it.
// Nothing below hostFolder is followed: a listed name that is a link is removed as a link and
// what it leads to stays; a music folder that is a link is kept as it is (Link). A listed name
// that is a folder is kept (NotAFile), a listed file without owner write permission is kept
// (ReadOnly), a folder with anything left in it is kept (NotEmpty), and the home folder and the
// folders above it are never removed (HomeFolder), so a recorded folder of "/", "/home" or "~"
// loses only the listed files. A name already gone is no error and is not reported. Each call
// that fails is reported in `failed` with the system's reason and the removal goes on with the
// next name; a hostFolder that is missing is nothing to remove, one that is not absolute or
// cannot be opened is one failure (RemovalMessages::notAbsolute() or the system's reason).
RemovalReport Remove_Install(const QString& hostFolder, const InstallLists& lists,
                             const QStringList& settingsFiles);

// Removes the empty folder at hostPath (absolute, shown so in the report) through its parent,
// opened by path with the links on the way followed as the install followed them, and only
// while the entry there is the folder `identity` names: a link or another folder in its place
// stays (KeptReason::Changed), and so does a folder that is not empty (KeptReason::NotEmpty).
// A folder already gone is no error; a call that fails is in `failed`.
void Remove_Folder_If_Same(const QString& hostPath, const FolderIdentity& identity,
                           RemovalReport& report);
