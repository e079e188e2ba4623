/*
 * Pins the names the installer copies and checks that the demo medium script produces a matching
 * folder. One test compares Install_Lists() with names spelled out here; the other runs the script
 * into a temporary folder and compares what it finds there with paths built from the same lists. A
 * change to a list therefore has to be repeated here and be known to the script.
 */
#include "install/install_lists.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every file below dir, as paths relative to it.
QStringList filesBelow(const QString& dir) {
    QStringList found;
    // Hidden is needed for the stamp file, whose name starts with a dot. Folders themselves are
    // not reported, so an extra empty one goes unnoticed.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(dir).relativeFilePath(it.next());
    // The iterator promises no order, so both sides of the comparison are sorted, by
    // case-sensitive character value: ".orvek-medium-stamp", "1.AVI", "ABC.MKF".
    found.sort();
    return found;
}

} // namespace

class TestInstallLists : public QObject {
    Q_OBJECT
private slots:
    void formCarriesTheThreeLists() {
        const InstallLists& lists = Install_Lists();
        // Order and letter case count too: "Olepro32.DLL" must come last and stay in mixed case.
        QCOMPARE(lists.core, QString("ABC.MKF BALL.MKF DATA.MKF F.MKF FBP.MKF FIRE.MKF GOP.MKF "
                                     "M.MSG MAP.MKF MGO.MKF VOK.DLL VOK.EXE PAT.MKF RGM.MKF "
                                     "RNG.MKF SOUNDS.MKF SSS.MKF VB40032.DLL WORD.DAT LOGO.ICO "
                                     "Olepro32.DLL")
                                 .split(' '));
        QCOMPARE(lists.video, QString("1.AVI 2.AVI 3.AVI 4.AVI 5.AVI 6.AVI").split(' '));
        // 029 is left out: the list goes from 028 straight to 030.
        QCOMPARE(lists.music,
                 QString("001.MID 002.MID 003.MID 004.MID 005.MID 006.MID 007.MID 008.MID 009.MID "
                         "010.MID 011.MID 012.MID 013.MID 014.MID 015.MID 016.MID 017.MID 018.MID "
                         "019.MID 020.MID 021.MID 022.MID 023.MID 024.MID 025.MID 026.MID 027.MID "
                         "028.MID 030.MID 031.MID 032.MID 033.MID 034.MID 035.MID 036.MID 037.MID "
                         "038.MID 039.MID 040.MID 041.MID 042.MID 043.MID 044.MID 045.MID 046.MID "
                         "047.MID 048.MID 049.MID 050.MID 051.MID 052.MID 053.MID 054.MID 055.MID "
                         "056.MID 057.MID 058.MID 059.MID 060.MID 061.MID 062.MID 063.MID 064.MID "
                         "065.MID 066.MID 067.MID 068.MID 069.MID 070.MID 071.MID 072.MID 073.MID "
                         "074.MID 075.MID 076.MID 077.MID 078.MID 079.MID 080.MID 081.MID 082.MID "
                         "083.MID 084.MID 085.MID 086.MID 087.MID")
                     .split(' '));
        // 001 to 087 is 87 numbers, less the one gap.
        QCOMPARE(lists.music.size(), 86);
    }

    // The demo medium generator reads the same form; what can still drift is its own part: a
    // listed file it has no size for, or a file it puts in the wrong place.
    void demoMediumHoldsExactlyTheListedFiles() {
        const QString generator = QFINDTESTDATA("../../scripts/make-medium.py");
        QVERIFY(!generator.isEmpty());
        QTemporaryDir medium;
        QProcess run;
        // Merged so that a Python traceback on stderr shows up in the failure message below.
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start("python3", {generator, medium.path(), "--size", "typical"});
        QVERIFY2(run.waitForFinished(120000), "make-medium.py did not finish");
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 run.readAll().constData());

        const InstallLists& lists = Install_Lists();
        QStringList expected = lists.core + lists.video;
        for (const QString& name : lists.music)
            expected << "Musics/" + name;
        // In none of the three lists; with them the medium holds 21 + 6 + 86 + 3 = 116 files.
        expected << ".orvek-medium-stamp"
                 << "Directx/Dxsetup.exe"
                 << "Uninstall.EXE";
        expected.sort();
        QCOMPARE(filesBelow(medium.path()), expected);
    }
};

QTEST_GUILESS_MAIN(TestInstallLists)
#include "test_install_lists.moc"
