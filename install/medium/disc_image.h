#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// A disc image read in place with libcdio's ISO 9660 library: an ISO 9660 image, or a CUE sheet
// naming the BIN file of a raw rip. Nothing is mounted or extracted. The names are the Joliet or
// Rock Ridge names when the image has them, else the primary names without their ";1" version.
class DiscImage {
public:
    struct Entry {
        QString name;        // as the image spells it
        QByteArray discPath; // the path libcdio knows it by, from the root ("/MUSICS")
        bool isFolder = false;
        quint32 sector = 0; // the first 2,048-byte sector of a file
        qint64 size = 0;    // in bytes
    };

    // Nothing when path is not an image libcdio can read: not ISO 9660, a CUE sheet whose BIN
    // is missing or has no data track with an ISO 9660 file system, a text file, a folder.
    // A name ending in ".cue" (any letter case) is read as a CUE sheet, any other as an ISO.
    static std::unique_ptr<DiscImage> open(const QString& path);
    ~DiscImage();

    // The entry at path ("/"-separated, from the root), each part matched regardless of
    // letter case (a name spelled exactly as asked wins); nothing when a part is missing or a
    // folder on the way cannot be read.
    std::optional<Entry> find(const QString& path) const;
    // The entries of a folder found before, without "." and ".."; empty when unreadable.
    QList<Entry> list(const Entry& folder) const;
    // Reads count sectors from sector on into buffer (count × 2,048 bytes). False when any of
    // them cannot be read: past the end of an image cut short, or a damaged BIN.
    bool read(char* buffer, quint32 sector, quint32 count) const;
    // What the primary volume descriptor says the disc is: enough to know the same disc again,
    // whichever kind of image holds it.
    struct Volume {
        QString label;      // the volume id, without its trailing blanks
        QByteArray created; // the creation date and time, as the descriptor spells it
        qint64 bytes = 0;   // the volume's size: its sector count × 2,048
    };
    Volume volume() const;
    // Tells the system that `size` bytes from sector on will be read soon, so that it reads them
    // ahead as it does for a file of its own; only a hint.
    void willRead(quint32 sector, qint64 size) const;

    struct Handles;

private:
    explicit DiscImage(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> m_handles;
};

inline constexpr qint64 DiscSectorSize = 2048;
