#include "app/window/scaled_picture.h"

#include "app/window/background_job.h"

#include <QPainter>
#include <QStyle>

ScaledPicture::~ScaledPicture() {
    m_stretching.waitForFinished();
}

QRect ScaledPicture::pictureArea() const {
    return contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
}

QSize ScaledPicture::deviceSize(const QRect& area) const {
    return area.size() * devicePixelRatio();
}

void ScaledPicture::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    const QSize size = deviceSize(pictureArea());
    if (!hasScaledContents() || pixmap().isNull() || size.isEmpty() || size == m_stretchedSize)
        return;
    m_stretching.waitForFinished();
    m_stretched = QPixmap();
    m_stretchedSize = size;
    // The same image and the same call as QLabel's own paint, so the same pixels.
    m_stretching = Start_In_Background<QImage>([picture = pixmap().toImage(), size] {
        return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    });
}

void ScaledPicture::paintEvent(QPaintEvent* event) {
    const QRect area = pictureArea();
    // A disabled label greys its picture, and a size changed since (a new screen's pixel
    // ratio) is not stretched yet: QLabel does both itself.
    if (!isEnabled() || m_stretchedSize.isEmpty() || deviceSize(area) != m_stretchedSize) {
        QLabel::paintEvent(event);
        return;
    }
    if (m_stretched.isNull()) {
        m_stretched = QPixmap::fromImage(m_stretching.result());
        m_stretched.setDevicePixelRatio(devicePixelRatio());
    }
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemPixmap(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                            m_stretched);
}
