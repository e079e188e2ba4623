/*
 * Compares the one-line explanations built from an environment before Qt starts and after its
 * start has failed, and checks that a GraphicalSessionStart holds Qt's messages back for as long
 * as it lives. The environment is handed over as a value, so the outcome does not depend on the
 * session the tests run in. The rows leave out the common beginning of the line, which is added
 * when comparing.
 */
#include "app/window/graphical_session.h"

#include <QtTest>

namespace {
// An environment of NAME=VALUE entries and nothing else.
QProcessEnvironment Environment_Of(const QStringList& entries) {
    QProcessEnvironment environment;
    // Only the first equals sign separates name from value; a value with further ones stays whole.
    for (const QString& entry : entries)
        environment.insert(entry.section('=', 0, 0), entry.section('=', 1));
    return environment;
}

const QString Refused = "orvek-setup: needs a graphical session, but ";

Q_LOGGING_CATEGORY(waylandMessages, "qt.qpa.wayland")

// What a handler of Qt's messages was given.
QStringList passedOn;
// Qt takes a plain function as its handler, so the texts go into a list outside it, each with its
// category in front.
void recordMessage(QtMsgType, const QMessageLogContext& context, const QString& text) {
    passedOn << QString::fromUtf8(context.category) + ": " + text;
}
} // namespace

// Which environments are refused before Qt starts (for certain, from the environment alone), and
// what is said of each platform once Qt has started none: nothing here reaches a display.
class TestGraphicalSession : public QObject {
    Q_OBJECT
private slots:
    void refusedBeforeQtStarts_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("line"); // empty: left to Qt
        QTest::newRow("nothing set")
            << QStringList{} << "no display is set (DISPLAY or WAYLAND_DISPLAY)";
        // The Wayland display is complete here, but without a Wayland session type only X counts,
        // so only DISPLAY is reported.
        QTest::newRow("Wayland's display only, no Wayland session")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "XDG_RUNTIME_DIR=/run/user/1000"}
            << "no X display is set (DISPLAY)";
        // Both platforms count in a Wayland session, so both reasons are given, Wayland's first,
        // joined by a semicolon.
        QTest::newRow("a Wayland session without its runtime folder")
            << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-0"}
            << "no Wayland display is set (WAYLAND_DISPLAY needs XDG_RUNTIME_DIR); no X display "
               "is set (DISPLAY)";
        QTest::newRow("xcb asked for without an X display")
            << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-0"}
            << "no X display is set (DISPLAY)";
        QTest::newRow("an X display") << QStringList{"DISPLAY=:0"} << "";
        QTest::newRow("a Wayland session")
            << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-0",
                           "XDG_RUNTIME_DIR=/run/user/1000"}
            << "";
        // Differs from the row above only in the desktop: GNOME, here the second name in a
        // colon-separated list, makes an otherwise sufficient Wayland environment depend on
        // DISPLAY.
        QTest::newRow("GNOME's Wayland session goes to its X display")
            << QStringList{"XDG_SESSION_TYPE=wayland", "XDG_CURRENT_DESKTOP=ubuntu:GNOME",
                           "WAYLAND_DISPLAY=wayland-0", "XDG_RUNTIME_DIR=/run/user/1000"}
            << "no X display is set (DISPLAY)";
        QTest::newRow("a platform that needs no display")
            << QStringList{"QT_QPA_PLATFORM=offscreen"} << "";
        QTest::newRow("a platform Qt does not have, for Qt to find out")
            << QStringList{"QT_QPA_PLATFORM=bogus"} << "";
    }
    void refusedBeforeQtStarts() {
        QFETCH(QStringList, environment);
        QFETCH(QString, line);
        QCOMPARE(Missing_Graphical_Session(Environment_Of(environment)),
                 line.isEmpty() ? QString() : Refused + line);
    }

    void eachPlatformSaidOnceQtStartedNone_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("line");
        QTest::newRow("an X display")
            << QStringList{"DISPLAY=:55"} << "the X display ':55' cannot be opened";
        // A bare display name is looked up in the runtime folder, so wayland-9 is reported as
        // /run/user/1000/wayland-9.
        QTest::newRow("a Wayland session, then X")
            << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-9",
                           "XDG_RUNTIME_DIR=/run/user/1000", "DISPLAY=:55"}
            << "the Wayland display '/run/user/1000/wayland-9' cannot be reached; the X display "
               "':55' cannot be opened";
        // An absolute path is reported as it stands and needs no runtime folder.
        QTest::newRow("a Wayland display by its path")
            << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=/tmp/compositor"}
            << "the Wayland display '/tmp/compositor' cannot be reached";
        // The platform list is split at semicolons and tried in order; what follows a colon is an
        // option, so xcb:nograb is reported as X.
        QTest::newRow("a platform Qt does not have")
            << QStringList{"QT_QPA_PLATFORM=bogus;xcb:nograb", "DISPLAY=:55"}
            << "Qt has no platform plugin 'bogus'; the X display ':55' cannot be opened";
        QTest::newRow("a platform without a display of its own")
            << QStringList{"QT_QPA_PLATFORM=offscreen"}
            << "Qt's platform 'offscreen' does not start";
    }
    void eachPlatformSaidOnceQtStartedNone() {
        QFETCH(QStringList, environment);
        QFETCH(QString, line);
        QCOMPARE(Unreachable_Graphical_Session(Environment_Of(environment)), Refused + line);
    }

    // Qt's start may speak without failing (a Wayland warning before it turns to X): that is
    // held back while the start may still fail, then passed on whole.
    void messagesOfAStartThatWorksArePassedOn() {
        passedOn.clear();
        // Installed before the start object is created, so that the messages it passes on arrive
        // in recordMessage; the former handler is put back before the comparison.
        const QtMessageHandler before = qInstallMessageHandler(recordMessage);
        {
            // Messages are held from here to the end of this block, where the object is destroyed;
            // without the block the list would still be empty at the final comparison.
            const GraphicalSessionStart start(Environment_Of({"DISPLAY=:0"}), QString());
            qCWarning(waylandMessages) << "no compositor";
            qWarning("a word");
            QVERIFY(passedOn.isEmpty());
        }
        qWarning("after the start");
        (void)qInstallMessageHandler(before);
        // The held messages come first, in the order they were given and with their categories
        // intact, followed by the one that was never held.
        QCOMPARE(passedOn, (QStringList{"qt.qpa.wayland: no compositor", "default: a word",
                                        "default: after the start"}));
    }
};

// Creates no GUI application, so no platform plugin is loaded and the tests run without a display.
QTEST_GUILESS_MAIN(TestGraphicalSession)
#include "test_graphical_session.moc"
