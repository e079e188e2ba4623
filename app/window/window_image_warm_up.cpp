#include "app/window/window_image_warm_up.h"

#include "platform/populate_memory.h"

#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QWindow>
#include <system_error>

WindowImageWarmUp::WindowImageWarmUp(QWidget& window) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    (void)window.winId(); // the native window and its backing store
    QBackingStore* store = window.backingStore();
    QWindow* handle = window.windowHandle();
    if (!store || !handle)
        return;
    // The size the first paint asks for: the image made now is the one it paints into.
    store->resize(window.size());
    const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
    if (!image || image->isNull())
        return;
    // constBits(): the image's own memory, not a copy of it.
    const uchar* const pixels = image->constBits();
    const auto bytes = static_cast<std::size_t>(image->sizeInBytes());
    try {
        m_populating = std::thread([pixels, bytes] { (void)Populate_For_Writing(pixels, bytes); });
    } catch (const std::system_error&) {
        return; // the paint's writes bring the pages in, as they would anyway
    }
    handle->installEventFilter(this);
}

WindowImageWarmUp::~WindowImageWarmUp() {
    finish();
}

bool WindowImageWarmUp::eventFilter(QObject* watched, QEvent* event) {
    // The first paint comes with the first expose or update request, and a new image (the old
    // one freed) only with a paint: the thread is done with the image before either.
    if (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest) {
        watched->removeEventFilter(this);
        finish();
    }
    return false;
}

void WindowImageWarmUp::finish() {
    if (m_populating.joinable())
        m_populating.join();
}
