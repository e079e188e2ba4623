/*
 * Turns an icon file into PNG data keyed by side length: the pictures are read, the one with the
 * most colours is chosen for each size, and only the chosen ones are encoded.
 */
#include "platform/linux/menu/ico_icon_converter.h"

#include "platform/linux/menu/ico_pictures.h"
#include "platform/linux/menu/png_file.h"

#include <QFile>
#include <QSet>

#include <limits>

namespace {

constexpr qint64 LargestIconFile = 16 * 1024 * 1024;

// How many colours the picture shows; a PNG picture counts as more than any bitmap.
qsizetype colourCount(const IcoPicture& picture) {
    if (!picture.png.isEmpty())
        return std::numeric_limits<qsizetype>::max();
    // Counts distinct 32-bit values, alpha included, so one RGB colour at two opacities counts
    // twice.
    return QSet<quint32>(picture.pixels.cbegin(), picture.pixels.cend()).size();
}

QByteArray pngBytes(const IcoPicture& picture) {
    if (!picture.png.isEmpty())
        return picture.png;
    return Png_File_Bytes(picture.width, picture.height, picture.pixels);
}

} // namespace

QMap<int, QByteArray> IcoIconConverter::pngImages(const QString& iconFile) const {
    QFile file(iconFile);
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestIconFile)
        return {};
    const QByteArray bytes = file.read(LargestIconFile);

    QMap<int, IcoPicture> best;
    for (const IcoPicture& picture : Read_Ico_Pictures(bytes)) {
        // The map is keyed by width alone, which identifies a size only for square pictures.
        if (picture.width != picture.height)
            continue;
        const auto known = best.constFind(picture.width);
        // The strict comparison keeps the earlier picture on a tie, also between two PNG pictures.
        if (known == best.constEnd() || colourCount(picture) > colourCount(*known))
            best.insert(picture.width, picture);
    }

    QMap<int, QByteArray> pngs;
    for (auto it = best.constBegin(); it != best.constEnd(); ++it) {
        const QByteArray png = pngBytes(it.value());
        // One failed encoding discards the whole result, so a caller never gets a partial set.
        if (png.isEmpty())
            return {};
        pngs.insert(it.key(), png);
    }
    return pngs;
}
