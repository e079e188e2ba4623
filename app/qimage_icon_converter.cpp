/*
 * Turns an icon file into PNG data keyed by width. A first pass keeps, for each square size, the
 * image with the most distinct colours; a second encodes those, and one failure there empties the
 * whole result.
 */
#include "app/qimage_icon_converter.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QSet>

namespace {

// Reads rows as 32-bit pixels, so the image must already be in such a format. Alpha counts: one
// colour at two opacities is two.
qsizetype colourCount(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            colours.insert(row[x]);
    }
    return colours.size();
}

} // namespace

QMap<int, QByteArray> QImageIconConverter::pngImages(const QString& iconFile) const {
    QImageReader reader(iconFile);
    QMap<int, QImage> best;
    // A reader may report 0 images when it can't tell; one read is tried even so.
    const int count = qMax(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i) {
        if (!reader.jumpToImage(i) && i > 0)
            break;
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull() || image.width() != image.height())
            continue;
        const auto known = best.constFind(image.width());
        // On a tie the earlier image stays.
        if (known == best.constEnd() || colourCount(image) > colourCount(*known))
            best.insert(image.width(), image);
    }

    QMap<int, QByteArray> pngs;
    for (auto it = best.constBegin(); it != best.constEnd(); ++it) {
        QBuffer buffer;
        if (!buffer.open(QIODevice::WriteOnly) || !it.value().save(&buffer, "PNG"))
            return {};
        pngs.insert(it.key(), buffer.data());
    }
    return pngs;
}
