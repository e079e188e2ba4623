#include "app/window/text_wrap.h"

#include <QFontMetrics>
#include <QRect>
#include <QString>

namespace {
QRect boundsAt(const QFontMetrics& metrics, const QString& text, int width) {
    constexpr int Unbounded = 1 << 20;
    return metrics.boundingRect(0, 0, width, Unbounded, Qt::TextWordWrap, text);
}
} // namespace

int Balanced_Text_Width(const QFontMetrics& metrics, const QString& text, int limit) {
    const int height = boundsAt(metrics, text, limit).height();
    // The narrowest width with the same height lies between nothing and the limit; a narrower
    // width never takes fewer lines, so halving finds it. A word that cannot be broken
    // ("OrvantheWindows") sticks out of a width narrower than itself without adding a line: such
    // a width is too narrow as well.
    int tooNarrow = 0;
    int wideEnough = limit;
    while (wideEnough - tooNarrow > 1) {
        const int middle = (tooNarrow + wideEnough) / 2;
        const QRect bounds = boundsAt(metrics, text, middle);
        if (bounds.height() <= height && bounds.width() <= middle)
            wideEnough = middle;
        else
            tooNarrow = middle;
    }
    return wideEnough;
}
