#pragma once

#include <QChar>
#include <QString>
#include <functional>
#include <optional>

// What runs the Windows game on this system (Wine and its prefix): the checks before a start,
// the prefix, a CD drive for the game's disc, and the run itself.
class GameHost {
public:
    virtual ~GameHost() = default;

    // Why the Windows program `program`, looked up in workingDir (a host path) as the shell's
    // start does (letter case ignored), cannot run here, as a sentence for the user: the folder
    // or the program is missing, there is no Wine, or the program is a 32-bit one (its PE
    // header says so) and Wine cannot run 32-bit programs here. Empty when nothing is seen
    // against it. Makes no prefix.
    virtual QString runObstacle(const QString& workingDir, const QString& program) = 0;

    // True when the prefix has its registry.
    virtual bool hasPrefix() const = 0;
    // Makes the prefix and its registry, and returns once the registry is on disk. False, with
    // *error set to a sentence for the user, when that fails.
    virtual bool makePrefix(QString* error) = 0;

    // Gives hostFolder the first free drive letter from D: on, as a CD-ROM drive: the letter's
    // link, and its drive type in the prefix's registry, which takes effect for the programs
    // started once the prefix's running programs have ended. A letter that is in use, is
    // linked to anything, or has a drive type of its own (the user's, even without a link) is
    // never taken. The letter, or nothing with *error set, and then no link or type left
    // behind.
    virtual std::optional<QChar> attachCdDrive(const QString& hostFolder, QString* error) = 0;
    // Takes away what attachCdDrive(hostFolder) made for letter: the link when it still leads
    // to hostFolder, and the drive type. False with *error set when either stays.
    virtual bool detachCdDrive(QChar letter, const QString& hostFolder, QString* error) = 0;
    // detachCdDrive for every letter whose link leads to one of hostFolders (what a run that
    // was killed left). False with *error set when any stays.
    virtual bool detachCdDrivesTo(const QStringList& hostFolders, QString* error) = 0;

    // Runs `program`, looked up in workingDir as runObstacle does, in that folder, and returns
    // once it has ended and the prefix's other programs and server have ended too, or have been
    // waited for a while (they may still hold files open); its output goes where this
    // program's goes. Its exit status, or nothing with *error set when it could not be started.
    // stopped (when set) is asked a few times a second while it waits: once it says true, the
    // wait ends at once with nothing and *error untouched, and the game goes on by itself.
    virtual std::optional<int> runToEnd(const QString& workingDir, const QString& program,
                                        const std::function<bool()>& stopped, QString* error) = 0;
};
