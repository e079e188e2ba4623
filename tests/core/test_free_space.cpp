/*
 * Checks the free space figure, which is in whole MiB, or nullopt when nothing can be measured.
 * Free_Space is tried on a FixedVolume with a preset answer, and StatvfsVolume on tmpfs mounts of
 * known size; those tests are skipped where mounting fails.
 */
#include "install/free_space.h"
#include "platform/linux/statvfs_volume.h"
#include "support/fixed_volume.h"
#include "support/tmpfs_mount.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestFreeSpace : public QObject {
    Q_OBJECT
private slots:
    void nothingMeasurableGivesNoFigure() {
        const FixedVolume volume(std::nullopt);
        QCOMPARE(Free_Space(volume, "/games/Nimbrell"), std::nullopt);
        // The path is asked for once and unchanged: climbing to an existing ancestor is left to
        // the volume.
        QCOMPARE(volume.asked, QStringList{"/games/Nimbrell"});
    }
    void passesTheVolumesFigure() {
        QCOMPARE(Free_Space(FixedVolume(229), "/x"), std::optional<qint64>(229));
    }

    // A 5 MiB tmpfs whose exact free space is known: 5 MiB, minus what a file takes.
    void measuresNearestExistingAncestor_data() {
        QTest::addColumn<QString>("below");
        QTest::newRow("the mount itself") << "";
        QTest::newRow("missing folder") << "/Nimbrell";
        QTest::newRow("missing parents") << "/a/b/c/Nimbrell";
        QTest::newRow("trailing slash") << "/Nimbrell/";
        // Here the system reports ENOTDIR instead of ENOENT, and the search must still climb on to
        // a measurable ancestor.
        QTest::newRow("below a regular file") << "/file/Nimbrell";
    }
    void measuresNearestExistingAncestor() {
        QFETCH(QString, below);
        QTemporaryDir dir;
        TmpfsMount tmpfs(dir.path(), "size=5m");
        if (!tmpfs.mounted())
            QSKIP("mounting a tmpfs needs root");
        QFile file(dir.path() + "/file");
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 1536 KiB is 384 whole pages of 4 KiB, so the file takes up exactly its size.
        QCOMPARE(file.write(QByteArray(1536 * 1024, 'x')), 1536 * 1024);
        file.close();
        // 5 MiB − 1.5 MiB = 3.5 MiB, rounded down.
        QCOMPARE(StatvfsVolume().freeMiB(dir.path() + below), std::optional<qint64>(3));
    }

    // 8 TiB free: the byte count needs 64 bits.
    void largeVolumeInWholeMiB() {
        QTemporaryDir dir;
        TmpfsMount tmpfs(dir.path(), "size=8t");
        if (!tmpfs.mounted())
            QSKIP("mounting a tmpfs needs root");
        // 8 TiB is 2^43 bytes, or 8388608 MiB. The tmpfs size is a limit, not memory set aside, so
        // the test needs no such machine.
        QCOMPARE(StatvfsVolume().freeMiB(dir.path() + "/Nimbrell"),
                 std::optional<qint64>(8 * 1024 * 1024));
    }

    void emptyPathMeasuresNothing() { QVERIFY(!StatvfsVolume().freeMiB(QString()).has_value()); }
};

QTEST_GUILESS_MAIN(TestFreeSpace)
#include "test_free_space.moc"
