#include "app/window/input_blocker.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <memory>

namespace {
enum class Given { Click, Keys, Close };

// A window with one button that counts its clicks, as the options screen's confirm button.
struct CountingWindow {
    QWidget window;
    QPushButton* button = new QPushButton("OK", &window);
    int clicks = 0;
    CountingWindow() {
        window.resize(200, 100);
        button->setGeometry(50, 30, 100, 40);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        button->setFocus();
    }
    // Queues what the window system would deliver for the user's action.
    void give(Given given) {
        QWindow* handle = window.windowHandle();
        const QPointF spot = button->geometry().center();
        const auto mouse = [&](QEvent::Type type) {
            QCoreApplication::postEvent(
                handle,
                new QMouseEvent(type, spot, spot, Qt::LeftButton,
                                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                                Qt::NoModifier));
        };
        const auto key = [&](QEvent::Type type, int code) {
            QCoreApplication::postEvent(handle, new QKeyEvent(type, code, Qt::NoModifier, " "));
        };
        switch (given) {
        case Given::Click:
            mouse(QEvent::MouseButtonPress);
            mouse(QEvent::MouseButtonRelease);
            break;
        case Given::Keys:
            key(QEvent::KeyPress, Qt::Key_Space);
            key(QEvent::KeyRelease, Qt::Key_Space);
            break;
        case Given::Close:
            QCoreApplication::postEvent(handle, new QCloseEvent());
            break;
        }
    }
};

// Counts the events of one type that reach it, or the objects it watches.
struct Recorder : QObject {
    QEvent::Type type;
    int received = 0;
    explicit Recorder(QEvent::Type recorded) : type(recorded) {}
    bool event(QEvent* event) override {
        received += event->type() == type;
        return QObject::event(event);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        received += event->type() == type;
        return false;
    }
};
} // namespace

class TestInputBlocker : public QObject {
    Q_OBJECT
private slots:
    void inputGivenWhileBlockedIsNeverDelivered_data() {
        QTest::addColumn<Given>("given");
        QTest::addColumn<int>("clicksWithoutBlocker");
        QTest::newRow("click") << Given::Click << 1;
        QTest::newRow("space on the focused button") << Given::Keys << 1;
        QTest::newRow("close button of the window") << Given::Close << 0;
    }
    void inputGivenWhileBlockedIsNeverDelivered() {
        QFETCH(Given, given);
        QFETCH(int, clicksWithoutBlocker);
        {
            // The same events do act on the window when nothing blocks them.
            CountingWindow unblocked;
            unblocked.give(given);
            QCoreApplication::processEvents();
            QCOMPARE(unblocked.clicks, clicksWithoutBlocker);
            QCOMPARE(unblocked.window.isVisible(), given != Given::Close);
        }
        CountingWindow w;
        {
            InputBlocker blocker(w.window);
            w.give(given);
            blocker.answerWindowSystem();
            w.give(given); // and once more just before the end
        }
        QCoreApplication::processEvents();
        QCOMPARE(w.clicks, 0);
        QVERIFY(w.window.isVisible());

        // Afterwards the window takes input again.
        w.give(Given::Click);
        QCoreApplication::processEvents();
        QCOMPARE(w.clicks, 1);
    }

    // An error box opened during the run must still be answerable.
    void otherWindowsStillTakeInput() {
        CountingWindow w;
        CountingWindow box;
        InputBlocker blocker(w.window);
        box.give(Given::Click);
        w.give(Given::Click);
        blocker.answerWindowSystem();
        QCOMPARE(box.clicks, 1);
        QCOMPARE(w.clicks, 0);
    }

    void windowSystemEventsAreAnsweredWhileBlocked() {
        CountingWindow w;
        Recorder posted(QEvent::User);
        Recorder painted(QEvent::Paint);
        w.button->installEventFilter(&painted);
        InputBlocker blocker(w.window);
        QCoreApplication::postEvent(&posted, new QEvent(QEvent::User));
        w.button->setText("Busy");
        blocker.answerWindowSystem();
        QCOMPARE(posted.received, 1);
        QVERIFY(painted.received > 0);
        w.button->removeEventFilter(&painted);
    }

    // Nothing may start a handler in the middle of the blocked one.
    void timersWaitForTheEnd() {
        CountingWindow w;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setInterval(0);
        int fired = 0;
        connect(&timer, &QTimer::timeout, [&] { ++fired; });
        {
            InputBlocker blocker(w.window);
            timer.start();
            QTest::qSleep(5);
            blocker.answerWindowSystem();
            QCOMPARE(fired, 0);
        }
        QTRY_COMPARE(fired, 1);
    }

    // The pointer tells that the window takes no input, over a widget with a pointer of its own
    // too; afterwards each widget has the pointer it had.
    void busyCursorWhileBlocked() {
        CountingWindow w;
        QWidget plain(&w.window);
        w.button->setCursor(Qt::PointingHandCursor);
        {
            InputBlocker blocker(w.window);
            QCOMPARE(w.window.cursor().shape(), Qt::BusyCursor);
            QCOMPARE(w.button->cursor().shape(), Qt::BusyCursor);
            QCOMPARE(plain.cursor().shape(), Qt::BusyCursor);
        }
        QCOMPARE(w.button->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(w.window.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(plain.cursor().shape(), Qt::ArrowCursor);
    }

    void firstActivationWaitsForTheEnd() {
        CountingWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        Recorder activations(QEvent::WindowActivate);
        w.window.installEventFilter(&activations);
        {
            InputBlocker blocker(w.window);
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&w.window, &activate);
            QCOMPARE(activations.received, 0);
        }
        QCOMPARE(activations.received, 1);
        w.window.removeEventFilter(&activations);
    }

    // A quit closes every window: it is asked for again once the blocked handler is done.
    void quitWaitsForTheEnd() {
        CountingWindow w;
        bool visibleAfterQuit = false;
        QTimer::singleShot(0, [&] {
            InputBlocker blocker(w.window);
            QCoreApplication::quit();
            blocker.answerWindowSystem();
            visibleAfterQuit = w.window.isVisible();
        });
        // Ends the test's own event loop only when the held quit never comes.
        QTimer fallback;
        fallback.setSingleShot(true);
        connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        fallback.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(visibleAfterQuit);
        QVERIFY(!w.window.isVisible());
    }
};

QTEST_MAIN(TestInputBlocker)
#include "test_input_blocker.moc"
