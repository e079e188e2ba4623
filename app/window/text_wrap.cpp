#include "app/window/text_wrap.h"

#include <QFontMetrics>
#include <QString>

namespace {
int heightAt(const QFontMetrics& metrics, const QString& text, int width) {
    constexpr int Unbounded = 1 << 20;
    return metrics.boundingRect(0, 0, width, Unbounded, Qt::TextWordWrap, text).height();
}
} // namespace

int Balanced_Text_Width(const QFontMetrics& metrics, const QString& text, int limit) {
    const int height = heightAt(metrics, text, limit);
    // The narrowest width with the same height lies between nothing and the limit; a narrower
    // width never takes fewer lines, so halving finds it.
    int tooNarrow = 0;
    int wideEnough = limit;
    while (wideEnough - tooNarrow > 1) {
        const int middle = (tooNarrow + wideEnough) / 2;
        if (heightAt(metrics, text, middle) <= height)
            wideEnough = middle;
        else
            tooNarrow = middle;
    }
    return wideEnough;
}
