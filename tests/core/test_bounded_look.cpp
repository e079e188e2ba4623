#include "platform/bounded_look.h"
#include "support/blocking_look.h"

#include <QtTest>
#include <condition_variable>
#include <mutex>

using Answers = QList<LookAnswer>;
Q_DECLARE_METATYPE(Answers)

namespace {
// Long enough that a look which answers is never taken for silent, even on a loaded machine;
// only a test that goes wrong ever waits this long.
constexpr std::chrono::milliseconds Patience{60000};

bool namedYes(const QString& folder) {
    return folder.startsWith("yes");
}
} // namespace

class TestBoundedLook : public QObject {
    Q_OBJECT
private slots:
    // A folder named "yes…" holds what is looked for; those of `silent` never answer.
    void answersEachFolderInOrder_data() {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("silent");
        QTest::addColumn<Answers>("expected");
        using A = LookAnswer;
        QTest::newRow("no folder") << QStringList() << QStringList() << Answers();
        QTest::newRow("all answer")
            << QStringList{"yes1", "no", "yes2"} << QStringList() << Answers{A::Yes, A::No, A::Yes};
        QTest::newRow("one silent among answering")
            << QStringList{"yes1", "nas", "no"} << QStringList{"nas"}
            << Answers{A::Yes, A::Silent, A::No};
        QTest::newRow("a silent one that would have said yes")
            << QStringList{"yes-on-nas"} << QStringList{"yes-on-nas"} << Answers{A::Silent};
        QTest::newRow("several silent")
            << QStringList{"nas1", "no", "nas2"} << QStringList{"nas1", "nas2"}
            << Answers{A::Silent, A::No, A::Silent};
    }
    void answersEachFolderInOrder() {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, silent);
        QFETCH(Answers, expected);
        BlockingLook blocking(silent, namedYes);
        QCOMPARE(Look_Within(folders, blocking.look(), silent.isEmpty() ? Patience : LookBound),
                 expected);
        // Left behind, not waited for; once let go, each comes back into what it shares with
        // the caller that has long returned.
        blocking.waitUntilBlocked(int(silent.size()));
        blocking.release();
        blocking.waitForReturns();
    }

    // Each look waits until every other has started: looked at one after another, the first
    // would wait for good and every answer would be silent.
    void looksAtAllFoldersAtOnce() {
        const QStringList folders{"yes1", "yes2", "yes3", "yes4"};
        struct Meeting {
            std::mutex mutex;
            std::condition_variable arrived;
            int count = 0;
        };
        const auto meeting = std::make_shared<Meeting>();
        const FolderLook look = [meeting, all = int(folders.size())](const QString&) {
            std::unique_lock<std::mutex> lock(meeting->mutex);
            ++meeting->count;
            meeting->arrived.notify_all();
            meeting->arrived.wait(lock, [&] { return meeting->count == all; });
            return true;
        };
        QCOMPARE(Look_Within(folders, look, Patience), Answers(folders.size(), LookAnswer::Yes));
    }
};

QTEST_MAIN(TestBoundedLook)
#include "test_bounded_look.moc"
