#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <ctime>

// For timing how soon a window is painted (bench/first_paint_vs_qt.sh): right after a window's
// first paint, writes "painted SECONDS" (CLOCK_MONOTONIC) to standard output and ends the
// application. Both are queued behind the paint, so they come once the window's contents have
// been painted and handed to the display. Header only, so that the benchmark's bare Qt peer
// stops at the same point without linking the installer.
class ExitAfterFirstPaint : public QObject {
public:
    explicit ExitAfterFirstPaint(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* window, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            window->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [] {
                    timespec now{};
                    (void)clock_gettime(CLOCK_MONOTONIC, &now);
                    std::printf("painted %lld.%09ld\n", static_cast<long long>(now.tv_sec),
                                now.tv_nsec);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};
