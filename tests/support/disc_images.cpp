/*
 * Makes a disc image of a folder by running outside tools. Each kind starts as an ISO from
 * xorriso; the raw kinds then go through a Python script that gets paths for a BIN and a CUE,
 * while the cooked kind is the renamed ISO plus a sheet written here. A tool that fails ends the
 * work with an empty path.
 */
#include "support/disc_images.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace {

bool runTool(const QString& program, const QStringList& arguments, QString* error) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    // waitForFinished is false for a tool that never started as well as for one still running
    // after 120 seconds. The exit code counts only after a normal exit, so it is tested last.
    const bool ok = tool.waitForFinished(120000) && tool.exitStatus() == QProcess::NormalExit &&
                    tool.exitCode() == 0;
    if (!ok)
        *error = program + ": " + QString::fromLocal8Bit(tool.readAll()) + tool.errorString();
    return ok;
}

} // namespace

QString makeDiscImage(const QString& medium, const QString& dir, ImageKind kind, QString* error) {
    const QString iso = dir + "/vok.iso";
    const QStringList names = kind == ImageKind::PrimaryNamesOnly ? QStringList{"-iso-level", "2"}
                                                                  : QStringList{"-J", "-R"};
    if (!runTool("xorriso",
                 QStringList{"-as", "mkisofs", "-quiet"} + names + QStringList{"-o", iso, medium},
                 error))
        return {};
    if (kind == ImageKind::JolietRockRidge || kind == ImageKind::PrimaryNamesOnly)
        return iso;
    const QString cue = dir + "/vok.cue";
    const QString bin = dir + "/vok.bin";
    if (kind == ImageKind::BinMode1Cooked) {
        QFile sheet(cue);
        // The rename comes first, so no sheet is written for a BIN that is not there. The flush
        // brings out a write error that QFile's buffer would hide until closing.
        const bool made = QFile::rename(iso, bin) && sheet.open(QIODevice::WriteOnly) &&
                          sheet.write("FILE \"vok.bin\" BINARY\n  TRACK 01 MODE1/2048\n"
                                      "    INDEX 01 00:00:00\n") > 0 &&
                          sheet.flush();
        if (!made)
            *error = "cannot write " + bin + " and " + cue;
        return made ? cue : QString();
    }
    const bool mode1 = kind == ImageKind::BinMode1 || kind == ImageKind::LoneBinMode1;
    if (!runTool("python3",
                 {QStringLiteral(ORVEK_TEST_SUPPORT_DIR "/make_bin_cue.py"), iso, bin, cue,
                  mode1 ? "MODE1/2352" : "MODE2/2352"},
                 error))
        return {};
    (void)QFile::remove(iso);
    // The script is given a CUE path for the lone kinds too, so the sheet is deleted here; if that
    // fails, the image does not count as made.
    if (kind == ImageKind::LoneBinMode1 || kind == ImageKind::LoneBinMode2)
        return QFile::remove(cue) ? bin : QString();
    return cue;
}
