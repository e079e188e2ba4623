#pragma once

#include "install/medium/disc_image.h"
#include "install/medium/medium.h"

#include <QByteArray>
#include <sys/types.h>

// A disc image read in place (install/medium/disc_image.h). The folders it is asked for are
// SourceDir paths through the image: its own path, then the folder inside
// ("/home/me/vok.iso/Musics/").
class ImageMedium : public Medium {
public:
    // Opens the image and takes its identity now; an image that cannot be read opens nothing
    // and counts as gone.
    explicit ImageMedium(const QString& imagePath);
    std::unique_ptr<MediumFile> open(const QString& dir, const QString& name) const override;
    // True when the image file was deleted or replaced by another file since the start.
    bool isGone() const override;
    bool readInPlace() const override { return true; }
    QString folder(const QString& name) const override;
    // No program runs inside an image: the folder is copied out of it first.
    std::optional<QString> runnableFolder(const QString& name, QString* error) const override;
    // The entry at `path` inside the image (ignoring letter case); nothing when missing.
    std::optional<DiscImage::Entry> find(const QString& path) const;
    // The image itself; null when it cannot be read.
    const DiscImage* image() const { return m_image.get(); }

private:
    QString m_path; // without a trailing "/"
    std::unique_ptr<DiscImage> m_image;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

// A file inside an image, read from the image in large reads (install/medium/track_file.h)
// while a thread reads the image on ahead of it, and handed out in the sizes asked for.
class ImageFile : public MediumFile {
public:
    ImageFile(const DiscImage& image, const DiscImage::Entry& entry)
        : m_image(image), m_entry(entry) {}
    qint64 size() const override { return m_entry.size; }
    // -1 at once, before a byte is given, for a file whose extent lies partly outside the
    // image (a damaged size or place, an image cut short) or that is no file (isSpecial).
    qint64 read(char* buffer, qint64 maximum) override;

private:
    bool fill();

    const DiscImage& m_image;
    DiscImage::Entry m_entry;
    qint64 m_position = 0;
    QByteArray m_block;      // the sectors of the last read, from m_blockStart on
    qint64 m_blockStart = 0; // the file offset of m_block's first byte, a sector's start
};
