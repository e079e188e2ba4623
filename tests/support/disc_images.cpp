#include "support/disc_images.h"

#include <QProcess>
#include <QStringList>

namespace {

bool runTool(const QString& program, const QStringList& arguments, QString* error) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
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
    const QString mode = kind == ImageKind::BinMode1 ? "MODE1/2352" : "MODE2/2352";
    if (!runTool("python3",
                 {QStringLiteral(ORVEK_TEST_SUPPORT_DIR "/make_bin_cue.py"), iso, dir + "/vok.bin",
                  cue, mode},
                 error))
        return {};
    return cue;
}
