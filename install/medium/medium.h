#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>

// One listed file of the medium, open for reading from its start.
class MediumFile {
public:
    virtual ~MediumFile() = default;
    // Its size in bytes, as it was when opened.
    virtual qint64 size() const = 0;
    // Reads the next bytes of the file, at most `maximum`, into buffer: the count read, which
    // is less than `maximum` only at the end of the file; -1 when the medium cannot give them
    // (a read error, a bad sector, an image cut short), the file then left where it was, so that
    // the same bytes can be asked again.
    virtual qint64 read(char* buffer, qint64 maximum) = 0;
};

// The medium's uninstaller, which the install record names.
inline const QString MediumUninstaller = QStringLiteral("Uninstall.EXE");

// Where the game comes from: a folder (a mounted disc, a copy of one) or a disc image read in
// place. The copy reads through this and does not know which of the two it has.
class Medium {
public:
    virtual ~Medium() = default;
    // Opens the file `name` of the medium folder `dir`, a path as SourceDir holds it: the
    // medium's own path followed by the folder inside it ("/media/cd/", "/media/cd/musics",
    // "/home/me/vok.iso/Musics/"). Names are matched regardless of letter case. Nothing when
    // the file is missing, is no regular file, leads outside the medium or cannot be opened.
    virtual std::unique_ptr<MediumFile> open(const QString& dir, const QString& name) const = 0;
    // True when the medium is no longer what the run started from: its folder or image file is
    // gone or was replaced by another.
    virtual bool isGone() const = 0;
    // True for a disc image read in place: no program runs inside it and no drive letter leads
    // into it.
    virtual bool readInPlace() const = 0;
    // The folder `name` below the medium's top folder, as open() takes it, its name matched
    // regardless of letter case; the path as asked when there is no such folder, so that
    // open() then finds nothing.
    virtual QString folder(const QString& name) const = 0;
    // Where a program in the folder `name` can be run from: that folder on a disc or in a
    // medium folder; a copy taken out of an image (Copy_Image_Folder into
    // Image_Folder_Copy_Path). Nothing, with *error set, when that copy fails.
    virtual std::optional<QString> runnableFolder(const QString& name, QString* error) const = 0;
};

// The medium at `path`, as SourceDir holds it (a trailing "/" is allowed): an image when the
// path names a file, else a folder. An image that cannot be read, like a folder that is not
// there, opens nothing and counts as gone.
std::unique_ptr<Medium> Open_Medium(const QString& path);

// The suffixes (without the ".") of the disc images Open_Medium reads in place, in any letter
// case: what the chooser offers and the user is told to pick.
inline const QStringList ImageSuffixes = {QStringLiteral("iso"), QStringLiteral("cue"),
                                          QStringLiteral("bin")};

// The image file `path` names (as SourceDir holds it, a trailing "/" allowed), without the
// trailing "/"; empty when path names no file (a folder, nothing, an empty text).
QString Image_Path(const QString& path);
