#include "app/window/caption_fit.h"

#include "app/window/text_wrap.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <cmath>

void Fit_Caption(QAbstractButton* button) {
    button->ensurePolished();
    const QString caption = button->text();
    QStyleOptionButton option;
    option.initFrom(button);
    const bool radio = qobject_cast<QRadioButton*>(button);
    const QRect room = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, button);
    QFont font = button->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const QFontMetrics natural(font);
    // Glyphs of the synthetic bold Ming face reach a pixel past their advance, and a caption
    // that touches the bevel looks cut: keep a little clear on each side.
    constexpr int Clearance = 2;
    const int excess = natural.horizontalAdvance(caption) - (room.width() - 2 * Clearance);
    // The window's style sheet gives the caption's font, which outranks setFont; so the spacing
    // goes in a sheet of the button's own, whose declarations add to the window's.
    QString wanted;
    if (excess > 0 && !caption.isEmpty()) {
        // Qt leaves word spacing out around Chinese text, so every letter gives up a share.
        const int narrowest = 1 - natural.horizontalAdvance(' ');
        const int spacing = std::max(narrowest, -int(std::ceil(qreal(excess) / caption.size())));
        wanted = QString("letter-spacing: %1px;").arg(spacing);
    }
    // Setting a sheet polishes the button again; a resize that changes nothing leaves it be.
    if (button->styleSheet() != wanted)
        button->setStyleSheet(wanted);
}

int Wrap_Label_Within(QLabel* label, const QWidget* panel) {
    label->ensurePolished();
    // The one-line height the form gave the label, kept for when it unwraps.
    const char* const DesignedHeight = "designedHeight";
    if (!label->property(DesignedHeight).isValid())
        label->setProperty(DesignedHeight, label->height());
    const int oneLineHeight = label->property(DesignedHeight).toInt();
    // Italic glyphs lean past their advance, as the labels' own growing allows for.
    const int natural =
        label->fontMetrics().horizontalAdvance(label->text()) + (label->font().italic() ? 4 : 0);
    // The same margin on the right as on the left reads as a paragraph, not as a cut line.
    const int room = panel->width() - 2 * label->x();
    const bool wrap = natural > room;
    label->setWordWrap(wrap);
    if (wrap) {
        // Even lines rather than a full one above a last character or two.
        const int width = Balanced_Text_Width(label->fontMetrics(), label->text(), room);
        label->resize(width, std::max(oneLineHeight, label->heightForWidth(width)));
    } else
        label->resize(std::max(natural, label->width()), oneLineHeight);
    return label->geometry().bottom();
}
