#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// A disc image read in place: an ISO 9660 image, a raw BIN given alone (MODE1/2352 or
// MODE2/2352, told by its size and sync patterns), or a CUE sheet naming the BIN of a rip
// (install/medium/cue_sheet.h). Nothing is mounted or extracted. libcdio's ISO 9660 library
// reads the directory once, at the open, as a mounted disc shows it: the Rock Ridge names and
// file types when the image has them, else the Joliet names, else the primary names without
// their ";1". The files' bytes are read straight from the image file (install/medium/
// track_file.h), never through libcdio.
class DiscImage {
public:
    struct Entry {
        QString name;        // as the image spells it
        QByteArray discPath; // the path libcdio knows it by, from the root ("/MUSICS")
        bool isFolder = false;
        quint32 sector = 0; // the first 2,048-byte sector of a file
        qint64 size = 0;    // in bytes
        // A Rock Ridge symbolic link, FIFO, device node or socket: no file to give, as a
        // mounted disc would show it.
        bool isSpecial = false;
    };

    // Nothing when path is not an image that can be read, with *error (when given) saying
    // why in a sentence for the user (DiscImageMessages, CueSheetMessages): no ISO 9660 file
    // system, a CUE sheet that cannot be followed, or a directory that is damaged. A
    // directory is damaged when a folder lies partly outside the image, is met twice (a folder
    // that holds itself or one above it), or is larger than any disc's; all directories
    // together are read within the time of reading the image once. A name ending in ".cue"
    // (any letter case) is read as a CUE sheet; any other file by its contents.
    static std::unique_ptr<DiscImage> open(const QString& path, QString* error = nullptr);
    ~DiscImage();

    // The entry at path ("/"-separated, from the root), each part matched regardless of
    // letter case (a name spelled exactly as asked wins); nothing when a part is missing.
    std::optional<Entry> find(const QString& path) const;
    // The entries of a folder found before, without "." and ".."; a name the folder holds
    // twice only once (the first, as libcdio finds it). Empty for anything else.
    QList<Entry> list(const Entry& folder) const;
    // True when all of a file's bytes lie within the image. A file whose size or place was
    // damaged may not.
    bool holds(const Entry& entry) const;
    // Reads count sectors from sector on into buffer (count × 2,048 bytes). False when any of
    // them cannot be read: past the end of the image (cut short) or a read error.
    bool read(char* buffer, quint32 sector, quint32 count) const;
    // What the primary volume descriptor says the disc is: enough to know the same disc again,
    // whichever kind of image holds it.
    struct Volume {
        QString label;      // the volume id, without its trailing blanks
        QByteArray created; // the creation date and time, as the descriptor spells it
        qint64 bytes = 0;   // the volume's size: its sector count × 2,048
    };
    Volume volume() const;
    // Tells that reading goes on from sector on, so that the system reads ahead of it as it
    // does for a file of its own; only a hint.
    void readingAt(quint32 sector) const;

    struct Handles;

private:
    explicit DiscImage(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> m_handles;
};

inline constexpr qint64 DiscSectorSize = 2048;

// Why an image cannot be read, for the user.
namespace DiscImageMessages {
QString unreadable();
QString noFileSystem();
// "光碟映像檔已損壞：目錄 <path>" followed by the problem.
QString damagedFolder(const QByteArray& discPath, const QString& problem);
QString outsideImage();
QString metTwice();
QString tooLarge();
QString cannotList();
QString tooMuch();
} // namespace DiscImageMessages
