#pragma once

#include <QColor>
#include <QWidget>

// A horizontal progress bar with the percentage centred on it. Unlike QProgressBar it never
// shows a busy bar: a maximum of 0 simply reads 0 %.
class Gauge : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor barColor READ barColor WRITE setBarColor)
    Q_PROPERTY(qint64 maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(qint64 position READ position WRITE setPosition)

public:
    explicit Gauge(QWidget* parent = nullptr);

    // position × 100 ÷ maximum, truncated; 0 when maximum is 0.
    static int percentOf(qint64 position, qint64 maximum);

    QColor barColor() const { return m_barColor; }
    void setBarColor(const QColor& color);
    qint64 maximum() const { return m_maximum; }
    // Lowering the maximum pulls the position down with it.
    void setMaximum(qint64 maximum);
    qint64 position() const { return m_position; }
    // Clamped into 0 … maximum.
    void setPosition(qint64 position);
    int percent() const { return percentOf(m_position, m_maximum); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_barColor = Qt::blue;
    qint64 m_maximum = 100;
    qint64 m_position = 0;
};
