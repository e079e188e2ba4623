#include "app/window/gauge.h"

#include <QPainter>

Gauge::Gauge(QWidget* parent) : QWidget(parent) {}

int Gauge::percentOf(qint64 position, qint64 maximum) {
    if (maximum <= 0)
        return 0;
    return int(position * 100 / maximum);
}

void Gauge::setBarColor(const QColor& color) {
    m_barColor = color;
    update();
}

void Gauge::setMaximum(qint64 maximum) {
    m_maximum = qMax<qint64>(0, maximum);
    setPosition(m_position);
    update();
}

void Gauge::setPosition(qint64 position) {
    const qint64 clamped = qBound<qint64>(0, position, m_maximum);
    if (clamped == m_position)
        return;
    const int before = percent();
    const int barBefore = m_maximum ? int(m_position * (width() - 2) / m_maximum) : 0;
    m_position = clamped;
    const int barAfter = m_maximum ? int(m_position * (width() - 2) / m_maximum) : 0;
    // Most chunk updates move neither the bar nor the text by a pixel; skip those repaints.
    if (before != percent() || barBefore != barAfter)
        update();
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(frame);

    const QRect inner = rect().adjusted(1, 1, -1, -1);
    const int filled = m_maximum ? int(m_position * inner.width() / m_maximum) : 0;
    const QRect bar(inner.left(), inner.top(), filled, inner.height());
    painter.fillRect(bar, m_barColor);

    // The text is drawn twice: in the widget's colour over the white part and in white over
    // the bar, so it stays readable wherever the bar ends.
    const QString text = QString::number(percent()) + "%";
    painter.setFont(font());
    painter.setClipRect(inner.adjusted(filled, 0, 0, 0));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(inner, Qt::AlignCenter, text);
    painter.setClipRect(bar);
    painter.setPen(Qt::white);
    painter.drawText(inner, Qt::AlignCenter, text);
}
