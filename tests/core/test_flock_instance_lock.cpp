/*
 * Checks that a lock file has at most one holder and that the hold ends with its owner, whether
 * the FlockInstanceLock is destroyed or the holding process is killed. Each test puts its lock
 * path in a fresh QTemporaryDir, so no state passes between tests. A refused take() returns false
 * and leaves a sentence for the user in error, which the tests compare in full.
 */
#include "platform/linux/flock_instance_lock.h"
#include "support/running_process.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

class TestFlockInstanceLock : public QObject {
    Q_OBJECT
private slots:
    void secondInstallerIsToldTheFirstIsRunning() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/orvek-setup.lock";
        auto first = std::make_unique<FlockInstanceLock>(path);
        QString error;
        QVERIFY2(first->take(&error), qPrintable(error));
        // Taking a lock this object already holds succeeds again instead of counting itself as the
        // other installer.
        QVERIFY(first->take(&error));

        // A flock belongs to the open file description, so a second object in the same process
        // conflicts just as a second installer would.
        FlockInstanceLock second(path);
        QVERIFY(!second.take(&error));
        QCOMPARE(error, QString("安裝程式已經在執行中！"));

        // Destroying the holder frees the lock, and the object refused above can still take it, so
        // a failed take() must leave it reusable.
        first.reset();
        QVERIFY2(second.take(&error), qPrintable(error));
    }

    // Another process holding the file, then killed: the lock goes with it.
    void killedHolderNeverBlocksTheNext() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/orvek-setup.lock";
        RunningProcess holder;
        // The path arrives as $0, which spares it any quoting inside the script. The final exec
        // matters: a sleep run as a child would inherit descriptor 9, outlive the killed bash and
        // keep the lock.
        holder.process.start("bash", {"-c",
                                      "exec 9>\"$0\" && flock -n 9 && echo held && "
                                      "exec sleep 300",
                                      path});
        // "held" is printed after flock has succeeded, so waiting for output, not merely for the
        // start, rules out a race with take() below.
        QVERIFY(holder.process.waitForReadyRead());
        QCOMPARE(holder.process.readAll(), QByteArray("held\n"));

        FlockInstanceLock lock(path);
        QString error;
        QVERIFY(!lock.take(&error));
        QCOMPARE(error, InstanceLockMessages::alreadyRunning());

        holder.process.kill();
        // kill() merely sends the signal; the kernel drops the lock once the process has ended and
        // its descriptors are closed.
        QVERIFY(holder.process.waitForFinished());
        QVERIFY2(lock.take(&error), qPrintable(error));
    }

    // The game or the DirectX setup started by the installer must not keep it locked.
    void programsStartedByTheInstallerDoNotHoldIt() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/orvek-setup.lock";
        auto installer = std::make_unique<FlockInstanceLock>(path);
        QString error;
        QVERIFY2(installer->take(&error), qPrintable(error));
        RunningProcess game;
        game.process.start("sleep", {"300"});
        // The child is running before the lock is released. Had it inherited the descriptor, the
        // lock would last as long as the child, and next.take() would fail.
        QVERIFY(game.process.waitForStarted());

        installer.reset();
        FlockInstanceLock next(path);
        QVERIFY2(next.take(&error), qPrintable(error));
    }

    void missingFolderIsMade() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/config/orvek-setup/installer.lock";
        FlockInstanceLock lock(path);
        QString error;
        QVERIFY2(lock.take(&error), qPrintable(error));
        QVERIFY(QFile::exists(path));
    }

    void unusableFileIsReportedWithItsReason() {
        QTemporaryDir dir;
        // A regular file where a parent folder is needed makes the path fail with ENOTDIR, for
        // root as well, which a permission-based failure would not do.
        QFile plain(dir.path() + "/config");
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString path = dir.path() + "/config/orvek-setup/installer.lock";
        FlockInstanceLock lock(path);
        QString error;
        QVERIFY(!lock.take(&error));
        // The reason is the system's own sentence, in the user's language.
        const QString reason = QString::fromLocal8Bit(std::strerror(ENOTDIR));
        QCOMPARE(error,
                 "無法建立安裝程式的鎖定檔 " + path + "（" + reason + "），請檢查這個目錄的權限。");
    }

    // A link planted at the lock's name is not followed: nothing is made where it leads.
    void linkAtTheLockIsRefused() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/installer.lock";
        const QString elsewhere = dir.path() + "/elsewhere";
        // The link dangles on purpose: an open that followed it with O_CREAT would create the
        // target, which the last check would notice.
        QVERIFY(QFile::link(elsewhere, path));
        FlockInstanceLock lock(path);
        QString error;
        QVERIFY(!lock.take(&error));
        const QString reason = QString::fromLocal8Bit(std::strerror(ELOOP));
        QCOMPARE(error, InstanceLockMessages::unusable(path, reason));
        QVERIFY(!QFileInfo::exists(elsewhere));
    }
};

QTEST_GUILESS_MAIN(TestFlockInstanceLock)
#include "test_flock_instance_lock.moc"
