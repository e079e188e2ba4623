#pragma once

#include "platform/make_path.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the screens and the routines share for the life of the installer. The folder texts are
// kept as the user typed them (Windows style); host paths are derived where a file is touched.
struct SharedState {
    QString SourceDir;  // the start directory (the medium), host path ending in "/"
    QString SourceRoot; // SourceDir as taken by an install run that passed its space check
    QString TargetDir;  // the install folder as typed; plus "\Musics" during the music phase
    // The host path of the uninstaller the record names, when an install run from a disc image
    // copied it out of the image (no drive letter leads into an image); empty otherwise, and
    // the record names SourceRoot + "Uninstall.EXE".
    QString UninstallerPath;
    QString ItemTitle; // the menu item's title, set when the item is added
    qint32 InstallDone = 0;
    qint32 FormWidth = 0;
    qint32 FormHeight = 0;
    // The folders the install runs of this session made, so that the log of a run after a
    // failed one still names those the failed run made.
    QList<MadeFolder> MadeFolders;
    // The listed files the last install run went on without because the medium could not give
    // them, as its log names them ("VOK.EXE", "Musics/001.MID"); empty after any other run.
    QStringList MissingFiles;
};
