#pragma once

#include "install/log/install_log.h"
#include "platform/served_tree.h"

#include <QString>
#include <memory>
#include <vector>

class DiscImage;

// The name of the file at a CD drive's root where Wine reads the volume label of a drive that
// has no device to read it from.
inline const QString WineLabelFile = QStringLiteral(".windows-label");

// A disc image as the tree a CD drive shows while the game plays: the image's own folders and
// files, named and sized as the image has them and read from it in place, and at the root one
// file more, WineLabelFile, holding the volume label and a line break.
class DiscImageTree : public ServedTree {
public:
    // Nothing when path is not an image DiscImage can read.
    static std::unique_ptr<DiscImageTree> open(const QString& path);
    ~DiscImageTree() override;

    // The image's volume descriptor (DiscImage::volume).
    InstallLog::Image identity() const;

    Entry root() const override;
    // The image's entries (an unreadable folder lists nothing); the root lists the label file
    // last, unless the image holds an entry of that name itself.
    std::optional<QList<Entry>> list(const Entry& folder) const override;
    bool read(const Entry& file, qint64 offset, qint64 size, char* buffer) const override;

private:
    struct Image;
    explicit DiscImageTree(std::unique_ptr<Image> image);
    std::unique_ptr<Image> m_image;
};

// True when the image the tree reads is the disc logged: the same volume label, creation date
// and size.
bool Same_Disc(const InstallLog::Image& logged, const InstallLog::Image& found);
