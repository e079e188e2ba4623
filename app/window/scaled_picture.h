#pragma once

#include <QFuture>
#include <QImage>
#include <QLabel>
#include <QPixmap>

// A label whose picture is stretched smoothly over all of it (scaled contents), looking pixel
// for pixel as a QLabel does. The window's background is a small picture stretched over the
// whole screen, the costliest step of the window's first paint; here that stretching runs on
// a thread of its own from the moment the label is given its size, while the window is shown
// and its other controls are painted, and the paint takes the result, waiting for it if need
// be. The picture is set before the label is first sized (setupUi does).
class ScaledPicture : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;
    // Waits for a stretching still running: it uses nothing of the label's, but no thread of
    // ours outlives the window.
    ~ScaledPicture() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Where QLabel puts the picture, and the size it stretches it to, in device pixels.
    QRect pictureArea() const;
    QSize deviceSize(const QRect& area) const;

    QFuture<QImage> m_stretching;
    QSize m_stretchedSize; // the size m_stretching stretches to
    QPixmap m_stretched;   // its result, once a paint has taken it
};
