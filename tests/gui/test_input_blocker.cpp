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

// The click the user gives near the cancel button.
enum class Gesture { Click, RightClick, PressThenSlideOff, Keys };

// A window with a cancel button beside a confirm button, as the options screen during the run.
struct CancellableWindow {
    QWidget window;
    QPushButton* confirm = new QPushButton("OK", &window);
    QPushButton* cancel = new QPushButton("Cancel", &window);
    int cancelClicks = 0;
    CancellableWindow() {
        window.resize(300, 100);
        confirm->setGeometry(20, 30, 100, 40);
        cancel->setGeometry(180, 30, 100, 40);
        QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancelClicks; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        cancel->setFocus();
    }
    void mouse(QEvent::Type type, QPointF spot, Qt::MouseButton button) {
        QCoreApplication::postEvent(
            window.windowHandle(),
            new QMouseEvent(type, spot, spot, button,
                            type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                            Qt::NoModifier));
    }
    void give(Gesture gesture, QPushButton* target) {
        const QPointF spot = target->geometry().center();
        switch (gesture) {
        case Gesture::Click:
        case Gesture::RightClick: {
            const Qt::MouseButton button =
                gesture == Gesture::Click ? Qt::LeftButton : Qt::RightButton;
            mouse(QEvent::MouseButtonPress, spot, button);
            mouse(QEvent::MouseButtonRelease, spot, button);
            break;
        }
        case Gesture::PressThenSlideOff:
            mouse(QEvent::MouseButtonPress, spot, Qt::LeftButton);
            mouse(QEvent::MouseButtonRelease, QPointF(150, 90), Qt::LeftButton);
            break;
        case Gesture::Keys:
            target->setFocus();
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(
                    window.windowHandle(), new QKeyEvent(type, Qt::Key_Space, Qt::NoModifier, " "));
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

    // Only a click on the cancel button asks to cancel; even that one is not delivered, so no
    // handler runs in the middle of the work.
    void onlyAClickOnCancelAsksToCancel_data() {
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<bool>("onCancel");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("click on cancel") << Gesture::Click << true << true;
        QTest::newRow("click on the other button") << Gesture::Click << false << false;
        QTest::newRow("right click on cancel") << Gesture::RightClick << true << false;
        QTest::newRow("press on cancel, release beside it")
            << Gesture::PressThenSlideOff << true << false;
        QTest::newRow("space on the focused cancel") << Gesture::Keys << true << false;
    }
    void onlyAClickOnCancelAsksToCancel() {
        QFETCH(Gesture, gesture);
        QFETCH(bool, onCancel);
        QFETCH(bool, cancelled);
        CancellableWindow w;
        int confirmClicks = 0;
        connect(w.confirm, &QPushButton::clicked, [&] { ++confirmClicks; });
        {
            InputBlocker blocker(w.window, w.cancel);
            QVERIFY(!blocker.cancelRequested());
            w.give(gesture, onCancel ? w.cancel : w.confirm);
            blocker.answerWindowSystem();
            QCOMPARE(blocker.cancelRequested(), cancelled);
            QVERIFY(!w.cancel->isDown());
        }
        QCoreApplication::processEvents();
        QCOMPARE(w.cancelClicks, 0);
        QCOMPARE(confirmClicks, 0);
    }

    // Without a cancel button every click is only dropped.
    void withoutCancelButtonNothingCancels() {
        CancellableWindow w;
        InputBlocker blocker(w.window);
        w.give(Gesture::Click, w.cancel);
        blocker.answerWindowSystem();
        QVERIFY(!blocker.cancelRequested());
        QCOMPARE(w.cancelClicks, 0);
    }

    // The cancel button looks clickable under the busy window, and closing the window, which
    // the cancel asks for, is no longer refused once it was clicked.
    void cancelButtonShowsTheOrdinaryPointerAndLetsTheCloseThrough() {
        CancellableWindow w;
        {
            InputBlocker blocker(w.window, w.cancel);
            QCOMPARE(w.window.cursor().shape(), Qt::BusyCursor);
            QCOMPARE(w.cancel->cursor().shape(), Qt::ArrowCursor);
            QVERIFY(!w.window.close());
            QVERIFY(w.window.isVisible());
            w.give(Gesture::Click, w.cancel);
            blocker.answerWindowSystem();
            QVERIFY(blocker.cancelRequested());
            QVERIFY(w.window.close());
            QVERIFY(!w.window.isVisible());
        }
        QVERIFY(!w.cancel->testAttribute(Qt::WA_SetCursor));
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
