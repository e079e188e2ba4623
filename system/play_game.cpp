/*
 * Plays the installed game from start to end with its disc image, when there is one, served as a
 * CD drive. Play_Game first refuses if the game already runs and clears what a killed run left,
 * then checks the record, folder and Wine prefix, serves the disc, waits for the game and takes
 * the disc away again. Serving builds up in the order tree, mount, drive letter, and is undone
 * drive first. A disc that cannot be served is reported and the game runs without it, whereas a
 * failed check ends the run with 1.
 */
#include "system/play_game.h"

#include "install/log/install_log.h"
#include "system/install_record.h"
#include "system/play_disc.h"
#include "system/running_game.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {
// Sentences in the window's Chinese, which the command line shows in English under a locale that
// is not Chinese (translations/orvek-setup_en.ts); the window never loads that translation.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(Play)
};
} // namespace

QString GameStartMessages::noInstallFolder(const QString& folderText) {
    return Words::tr("無法啟動遊戲：找不到安裝目錄 ") + folderText;
}

QString PlayMessages::preparingWine() {
    return Words::tr("正在準備 Wine，第一次執行需要一些時間…");
}

QString PlayMessages::alreadyRunning() {
    return Words::tr("遊戲已經在執行中！");
}

QString PlayMessages::notInstalled() {
    return Words::tr("遊戲尚未安裝，請先執行 orvek-setup 安裝遊戲");
}

namespace {
QString howToGiveTheDisc() {
    return Words::tr("請以 orvek-setup --play 映像檔 指出它在哪裡，或以完整安裝重新安裝遊戲"
                     "（會複製影片）。遊戲將在沒有光碟的情況下啟動。");
}
} // namespace

QString PlayMessages::imageMissing(const QString& image) {
    return Words::tr("找不到遊戲光碟的映像檔 %1。").arg(image) + howToGiveTheDisc();
}

QString PlayMessages::imageNotTheDisc(const QString& image) {
    return Words::tr("映像檔 %1 不是安裝遊戲時的光碟。").arg(image) + howToGiveTheDisc();
}

QString PlayMessages::noFuse(const QStringList& missing) {
    return Words::tr("這台電腦沒有 FUSE（缺少 %1），無法把光碟映像檔當作光碟機。"
                     "請以 root 執行 apt-get install fuse3。遊戲將在沒有光碟的情況下啟動。")
        .arg(missing.join(Words::tr("、")));
}

QString PlayMessages::noDisc(const QString& reason) {
    return reason + Words::tr("。遊戲將在沒有光碟的情況下啟動。");
}

QString PlayMessages::leftoversStay(const QString& reason) {
    return Words::tr("上次執行遊戲時留下的光碟無法移除：%1").arg(reason);
}

QString Play_Disc_Folder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An unset, empty or relative value falls through to the install log's folder.
    // "/run/user/1000/" is cleaned of its last slash and gives "/run/user/1000/orvek-setup/disc".
    if (QDir::isAbsolutePath(runtime))
        return QDir::cleanPath(runtime) + QStringLiteral("/orvek-setup/disc");
    return QFileInfo(Install_Log_Default_Path()).path() + QStringLiteral("/disc");
}

QString Play_Lock_Path() {
    return QFileInfo(Install_Log_Default_Path()).path() + QStringLiteral("/play.lock");
}

bool Clear_Play_Leftovers(GameHost& host, TreeMount& mounts, const QString& discFolder,
                          QString* error) {
    QString unmountFailures;
    QStringList folders = mounts.clearLeftovers(&unmountFailures);
    // discFolder is added whether or not a mount was cleared there, so a drive letter that
    // outlived its mount is looked for too.
    folders << discFolder;
    QString driveFailures;
    // Runs even after a failed unmount, so that one failure does not keep the other kind of
    // leftover in place.
    const bool drivesGone = host.detachCdDrivesTo(folders, &driveFailures);
    QStringList failures;
    if (!unmountFailures.isEmpty())
        failures << unmountFailures;
    if (!drivesGone)
        failures << driveFailures;
    if (error)
        *error = failures.join('\n');
    return failures.isEmpty();
}

void Clear_Killed_Play(const ProcessSnapshot& processes, InstanceLock& playLock, GameHost& host,
                       TreeMount& mounts, const QString& discFolder, ErrorBox& errors) {
    // A lock held elsewhere or a running game means the mount and drive may be in use, so nothing
    // is cleared.
    if (!playLock.take(nullptr) || Check_Running_Game(processes).gameRuns)
        return;
    if (QString error; !Clear_Play_Leftovers(host, mounts, discFolder, &error))
        errors.show(PlayMessages::leftoversStay(error));
}

namespace {
const QString GameProgram = QStringLiteral("Vok.exe");

// A disc image served as a CD drive while the game plays; taken away by finish().
class ServedDisc {
public:
    ServedDisc(const PlayServices& services) : m_services(services) {}

    // Serves the image at path (logged: what the install log says of it, if anything); says why
    // not in a box and returns false when it cannot.
    bool serve(const QString& path, const std::optional<InstallLog::Image>& logged) {
        ErrorBox& errors = m_services.errors;
        const QStringList missing = m_services.mounts.missingParts();
        if (!missing.isEmpty()) {
            errors.show(PlayMessages::noFuse(missing));
            return false;
        }
        if (!QFileInfo(path).isFile()) {
            errors.show(PlayMessages::imageMissing(path));
            return false;
        }
        m_tree = DiscImageTree::open(path);
        // The identity is compared only when the image comes from the log; one given by the user
        // has no logged entry to match and is accepted if it can be read.
        if (!m_tree || (logged && !Same_Disc(*logged, m_tree->identity()))) {
            errors.show(PlayMessages::imageNotTheDisc(path));
            return false;
        }
        const QString folder = m_services.discFolder;
        QString error;
        if (!QDir().mkpath(folder)) {
            errors.show(PlayMessages::noDisc(Words::tr("無法建立資料夾 %1").arg(folder)));
            return false;
        }
        if (!m_services.mounts.mount(*m_tree, folder, &error)) {
            errors.show(PlayMessages::noDisc(error));
            return false;
        }
        m_letter = m_services.host.attachCdDrive(folder, &error);
        // The mount is no use without a drive letter, so it is undone before returning false; the
        // caller runs finish only after a successful serve.
        if (!m_letter) {
            QString unmountError;
            // Said below if it stays.
            (void)m_services.mounts.unmount(TreeMount::InUse::WaitAMoment, &unmountError);
            errors.show(
                PlayMessages::noDisc(unmountError.isEmpty() ? error : error + '\n' + unmountError));
            return false;
        }
        return true;
    }

    // Takes the drive and the mount away; false when either stays, said in a box.
    bool finish(TreeMount::InUse inUse) {
        QStringList failures;
        QString error;
        // The drive goes first, while the folder it points to is still mounted; a failure there
        // does not skip the unmount.
        if (m_letter && !m_services.host.detachCdDrive(*m_letter, m_services.discFolder, &error))
            failures << error;
        if (!m_services.mounts.unmount(inUse, &error))
            failures << error;
        if (!failures.isEmpty())
            m_services.errors.show(failures.join('\n'));
        return failures.isEmpty();
    }

private:
    const PlayServices& m_services;
    // Owned here so that the tree lives on past the unmount in finish.
    std::unique_ptr<DiscImageTree> m_tree;
    std::optional<QChar> m_letter;
};

// The image to serve: the medium given when it is a file, nothing for a folder (a mounted disc
// has its drive already), else the install's own image; with what the log says of it.
std::optional<QString> imageToServe(const PlayServices& services, const QString& medium,
                                    std::optional<InstallLog::Image>* logged) {
    // A given medium wins over the log and leaves logged empty.
    if (!medium.isEmpty()) {
        if (QFileInfo(medium).isDir())
            return std::nullopt;
        return QFileInfo(medium).absoluteFilePath();
    }
    const InstallLogRead read = Read_Install_Log(services.installLog);
    if (read.status != InstallLogRead::Status::Found || !read.log.image)
        return std::nullopt;
    *logged = read.log.image;
    return read.log.image->path;
}
} // namespace

int Play_Game(const PlayServices& services, const QString& medium,
              const std::function<bool()>& stopped) {
    ErrorBox& errors = services.errors;
    if (Check_Running_Game(services.processes).gameRuns) {
        errors.show(PlayMessages::alreadyRunning());
        return 1;
    }
    // Leftovers go before serving because a new mount needs discFolder empty. A failure is shown
    // but does not end the run.
    if (QString error;
        !Clear_Play_Leftovers(services.host, services.mounts, services.discFolder, &error))
        errors.show(PlayMessages::leftoversStay(error));

    // Looked up before the prefix is made, so that a missing install is told without that wait.
    const QString folder = Read_Root_Dir(services.registry);
    if (folder.isEmpty()) {
        errors.show(PlayMessages::notInstalled());
        return 1;
    }
    const std::optional<QString> hostFolder = services.drives.toHost(folder);
    if (!hostFolder) {
        errors.show(GameStartMessages::noInstallFolder(folder));
        return 1;
    }
    if (const QString obstacle = services.host.runObstacle(*hostFolder, GameProgram);
        !obstacle.isEmpty()) {
        errors.show(obstacle);
        return 1;
    }
    if (!services.host.hasPrefix()) {
        services.view.preparingWine(true);
        QString error;
        const bool made = services.host.makePrefix(&error);
        services.view.preparingWine(false);
        if (!made) {
            errors.show(error);
            return 1;
        }
    }
    // Comes once the prefix exists, because the record's home is the registry inside it.
    Move_Install_Record(services.registry);

    // stopped may be an empty function, and calling one throws, so it is tested first.
    const auto stopping = [&stopped] { return stopped && stopped(); };
    if (stopping())
        return 1;
    ServedDisc disc(services);
    std::optional<InstallLog::Image> logged;
    const std::optional<QString> image = imageToServe(services, medium, &logged);
    const bool served = image && disc.serve(*image, logged);

    QString error;
    std::optional<int> played;
    // A stop that came while the disc was being served skips the game but still reaches the
    // clean-up below.
    if (!stopping())
        played = services.host.runToEnd(*hostFolder, GameProgram, stopped, &error);
    // Asked once, so that the error box and the way of unmounting go by the same answer.
    const bool stoppedNow = stopping();
    if (!played && !stoppedNow)
        errors.show(error);
    const bool discGone = !served || disc.finish(stoppedNow ? TreeMount::InUse::DetachAtOnce
                                                            : TreeMount::InUse::WaitAMoment);
    // The game's own exit code does not count: played holding 3 still gives 0 if the disc is gone,
    // while a run without a result or a disc that stays gives 1.
    return played && discGone ? 0 : 1;
}
