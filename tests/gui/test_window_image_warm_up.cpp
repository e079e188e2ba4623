#include "app/window/window_image_warm_up.h"

#include <QBackingStore>
#include <QImage>
#include <QPalette>
#include <QWidget>
#include <QtTest>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {
// The window's image as the backing store holds it, once made.
const QImage* imageOf(QWidget& window) {
    return dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
}

std::unique_ptr<QWidget> plainWindow() {
    auto window = std::make_unique<QWidget>();
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0, 128, 128));
    window->setPalette(palette);
    window->setFixedSize(640, 480);
    return window;
}
} // namespace

class TestWindowImageWarmUp : public QObject {
    Q_OBJECT
private slots:
    // Ended before anything is painted, it leaves the window's whole image in memory.
    void bringsInTheImageTheFirstPaintUses() {
        const std::unique_ptr<QWidget> window = plainWindow();
        { const WindowImageWarmUp warmUp(*window); }
        const QImage* image = imageOf(*window);
        QVERIFY(image && image->size() == QSize(640, 480) * window->devicePixelRatio());
        const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
        const auto first = reinterpret_cast<std::uintptr_t>(image->constBits()) / page + 1;
        const auto last =
            (reinterpret_cast<std::uintptr_t>(image->constBits()) + image->sizeInBytes()) / page;
        std::vector<unsigned char> pages(last - first);
        QCOMPARE(
            ::mincore(reinterpret_cast<void*>(first * page), pages.size() * page, pages.data()), 0);
        for (unsigned char resident : pages)
            QVERIFY(resident & 1);
    }

    // The first paint fills the same image, whole.
    void firstPaintIsWhole() {
        const std::unique_ptr<QWidget> window = plainWindow();
        const WindowImageWarmUp warmUp(*window);
        const QImage* image = imageOf(*window);
        QVERIFY(image);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE(image->pixelColor(0, 0), QColor(0, 128, 128));
        QCOMPARE(imageOf(*window), image);
        for (int y = 0; y < image->height(); y += 37)
            for (int x = 0; x < image->width(); x += 41)
                QCOMPARE(image->pixelColor(x, y), QColor(0, 128, 128));
    }

    // A window that goes before it was ever shown takes nothing of the thread with it.
    void windowClosedUnshownIsSafe() {
        std::unique_ptr<QWidget> window = plainWindow();
        auto warmUp = std::make_unique<WindowImageWarmUp>(*window);
        warmUp.reset();
        window.reset();
    }
};

QTEST_MAIN(TestWindowImageWarmUp)
#include "test_window_image_warm_up.moc"
