#pragma once

#include "platform/bounded_look.h"

#include <QString>
#include <QStringList>
#include <chrono>

// Where the installer looks for the distribution medium. On Windows the disc's autorun started
// the installer in the disc's root; on Linux it is started from anywhere, so the medium is
// looked for in these places, in this order.
struct MediumPlaces {
    QString argument;   // the program's one argument as given (relative to workingDir); empty: none
    QString workingDir; // the working folder at start
    QString mountTable; // a file in the format of /proc/self/mountinfo; unreadable: nothing mounted
    QString user;       // the user's name, for /run/media/<user>

    // The working folder, /proc/self/mountinfo and $USER (the account's name when unset).
    static MediumPlaces fromEnvironment(const QString& argument);
};

// What one search found, and where it looked (for telling the user).
struct MediumSearch {
    QStringList media;   // folders whose root holds the game, each ending in "/"
    QString startFolder; // the argument's folder, or the working folder
    bool fromArgument = false;
    QStringList mountRoots;  // the folders below which mounts count; empty when not searched
    QStringList mountPoints; // the mount points looked in, in the order of the mount table
    QStringList silent;      // the folders looked at that did not answer in time, each once
};

// The game's program: a folder holding it, in any letter case, is a medium.
inline const QString GameProgram = QStringLiteral("VOK.EXE");

// True when folder (with or without a trailing "/") holds a file named VOK.EXE in any letter
// case. A disc image (install/medium.h) stands for a folder: true when its root holds the game.
// An empty text is no folder.
bool Holds_Game(const QString& folder);

// Looks for the medium:
// - an argument counts as the start folder: it is the medium when it holds the game (a disc
//   image given as the argument is the medium when its root holds the game), and nothing else
//   is looked at, so a wrong argument never silently picks another disc;
// - else the working folder, when it holds the game;
// - else every mount point of an iso9660 or udf file system, or at or below /media,
//   /run/media/<user> or /mnt, whose root holds the game, each once, in the table's order.
// Never fails: an unreadable mount table or folder only finds nothing there.
// Every folder is looked at through Look_Within, all at once: a folder that does not answer
// within LookBound (a mount whose server is gone) counts as not holding the game and is listed
// in `silent`, so the whole search returns after about LookBound however many mounts are dead.
// Blocks the calling thread only and needs no event loop.
MediumSearch Find_Medium(const MediumPlaces& places);
// The same with Holds_Game replaced by `look` and LookBound by `bound`.
MediumSearch Find_Medium(const MediumPlaces& places, const FolderLook& look,
                         std::chrono::milliseconds bound);

// For an action that needs the medium: `current` (SourceDir) alone when it still holds the game,
// else Find_Medium(places). The look at `current` is bounded as well (so the whole takes up to
// two bounds); when it does not answer, `current` is listed in the new search's `silent`.
MediumSearch Find_Medium_Again(const QString& current, const MediumPlaces& places);
// The same with Holds_Game replaced by `look` and LookBound by `bound`.
MediumSearch Find_Medium_Again(const QString& current, const MediumPlaces& places,
                               const FolderLook& look, std::chrono::milliseconds bound);

// The mount points a medium may sit on, decoded (mountinfo writes a blank as "\040"), each
// once, in the table's order; empty when the table cannot be read.
QStringList Medium_Mount_Points(const QString& mountTable, const QStringList& mountRoots);

// The folders below which a mount counts as a medium's, for user.
QStringList Medium_Mount_Roots(const QString& user);

// folder as SourceDir holds it: ending in exactly one "/".
QString As_Source_Dir(const QString& folder);
