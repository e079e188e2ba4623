/*
 * Turns an argument or the working folder, together with the mount table, into the list of folders
 * that hold the game. The candidates are gathered first, then one Look_Within call asks about them
 * all under a shared bound, and its answers, matched to the folders by index, are sorted into
 * media and silent folders. The overloads without a look supply the game check and LookBound and
 * leave the work to the others. A repeated search tries the medium in use before it falls back to
 * the full search.
 */
#include "install/medium/medium_finder.h"

#include "install/medium/medium.h"
#include "platform/file_lookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace {
QString userName() {
    const QString fromEnvironment = qEnvironmentVariable("USER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // A service or a cron job may run without $USER; udisks names the folder after the account.
    const passwd* account = getpwuid(getuid());
    // With no account entry the name stays empty, and Medium_Mount_Roots then leaves out the
    // folder below /run/media.
    return account ? QFile::decodeName(account->pw_name) : QString();
}

// mountinfo writes blank, tab, newline and backslash in a path as "\" and three octal digits.
QString decodeMountPath(const QByteArray& field) {
    QByteArray decoded;
    for (int i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](int at) {
            return at < field.size() && field[at] >= '0' && field[at] <= '7';
        };
        // All three digits must follow, or the backslash is kept as it stands. "\040" gives (0 <<
        // 6) | (4 << 3) | 0 = 32, a blank; the skip by 3 and the loop's own step pass all four
        // characters.
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            decoded += char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                            (field[i + 3] - '0'));
            i += 3;
        } else {
            decoded += field[i];
        }
    }
    return QFile::decodeName(decoded);
}

// The added "/" keeps the match to whole path parts: /mnt/cd lies below /mnt, /mnt2 does not.
bool isAtOrBelow(const QString& path, const QString& root) {
    return path == root || path.startsWith(root + "/");
}
} // namespace

MediumPlaces MediumPlaces::fromEnvironment(const QString& argument) {
    return {argument, QDir::currentPath(), "/proc/self/mountinfo", userName()};
}

// A medium that is read in place is asked to open the program itself. Otherwise the name is looked
// up in the folder, where it must be a file: a directory named VOK.EXE does not count.
bool Holds_Game(const QString& folder) {
    if (const std::unique_ptr<Medium> medium = Open_Medium(folder); medium->readInPlace())
        return medium->open(folder, GameProgram) != nullptr;
    return !folder.isEmpty() && QFileInfo(Find_Entry_Ignoring_Case(folder, GameProgram)).isFile();
}

QString As_Source_Dir(const QString& folder) {
    return folder.endsWith('/') ? folder : folder + '/';
}

QStringList Medium_Mount_Roots(const QString& user) {
    QStringList roots{"/media"};
    if (!user.isEmpty())
        roots << "/run/media/" + user;
    roots << "/mnt";
    return roots;
}

QStringList Medium_Mount_Points(const QString& mountTable, const QStringList& mountRoots) {
    QFile table(mountTable);
    if (!table.open(QIODevice::ReadOnly))
        return {};
    QStringList points;
    // A line: id parent major:minor root mount-point options [optional fields...] - type source
    // super-options. The optional fields vary in number, so the type is found after the "-".
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // Index 6 is where the "-" stands when a line has no optional fields. Lines without it,
        // such as the empty piece after the last newline, are skipped.
        const qsizetype separator = fields.indexOf("-", 6);
        if (fields.size() < 5 || separator < 0 || separator + 1 >= fields.size())
            continue;
        const QString point = decodeMountPath(fields[4]);
        const QByteArray type = fields[separator + 1];
        const bool disc = type == "iso9660" || type == "udf";
        const bool removable = std::any_of(mountRoots.begin(), mountRoots.end(),
                                           [&](const QString& r) { return isAtOrBelow(point, r); });
        if ((disc || removable) && !points.contains(point))
            points << point;
    }
    return points;
}

namespace {
bool holdsGame(const QString& folder) {
    return Holds_Game(folder);
}
} // namespace

MediumSearch Find_Medium(const MediumPlaces& places) {
    return Find_Medium(places, holdsGame, LookBound);
}

MediumSearch Find_Medium(const MediumPlaces& places, const FolderLook& look,
                         std::chrono::milliseconds bound) {
    MediumSearch search;
    search.fromArgument = !places.argument.isEmpty();
    // A relative argument is resolved against places.workingDir: "../cd" from /home/u becomes
    // /home/cd.
    search.startFolder =
        search.fromArgument
            ? QDir::cleanPath(QDir(places.workingDir).absoluteFilePath(places.argument))
            : places.workingDir;
    if (!search.fromArgument) {
        search.mountRoots = Medium_Mount_Roots(places.user);
        search.mountPoints = Medium_Mount_Points(places.mountTable, search.mountRoots);
    }
    // The working folder is looked at together with the mounts, not before them, so that a
    // dead one among them costs one bound, not two.
    const QStringList folders = QStringList{search.startFolder} + search.mountPoints;
    const QList<LookAnswer> answers = Look_Within(folders, look, bound);
    for (qsizetype i = 0; i < folders.size(); ++i) {
        if (answers[i] == LookAnswer::Silent && !search.silent.contains(folders[i]))
            search.silent << folders[i];
    }
    // The start folder is index 0, and its yes ends the search with one medium even when mounts
    // said yes too. With an argument there are no further folders, so a no leaves media empty.
    if (answers.first() == LookAnswer::Yes) {
        search.media << As_Source_Dir(search.startFolder);
        return search;
    }
    for (qsizetype i = 1; i < folders.size(); ++i) {
        if (answers[i] == LookAnswer::Yes)
            search.media << As_Source_Dir(folders[i]);
    }
    return search;
}

MediumSearch Find_Medium_Again(const QString& current, const MediumPlaces& places) {
    return Find_Medium_Again(current, places, holdsGame, LookBound);
}

MediumSearch Find_Medium_Again(const QString& current, const MediumPlaces& places,
                               const FolderLook& look, std::chrono::milliseconds bound) {
    if (current.isEmpty())
        return Find_Medium(places, look, bound);
    const LookAnswer answer = Look_Within({current}, look, bound).first();
    if (answer == LookAnswer::Yes) {
        MediumSearch kept;
        // Taken over unchanged, so current must already end in "/" like the other entries of
        // media.
        kept.media << current;
        kept.startFolder = current;
        return kept;
    }
    MediumSearch search = Find_Medium(places, look, bound);
    if (answer == LookAnswer::Silent && !search.silent.contains(current))
        search.silent << current;
    return search;
}
