#include "install/copy_temporary.h"

#include "platform/posix_io.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Sentences in the window's Chinese, which the command line shows in English under a locale that
// is not Chinese (translations/orvek-setup_en.ts); the window never loads that translation.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(CopyTemporary)
};
} // namespace

namespace {

// Whether the process that named a temporary file may still be writing it.
bool stillRunning(const QString& pidText) {
    bool ok = false;
    const qlonglong pid = pidText.toLongLong(&ok);
    if (!ok || pid <= 0 || pid != qlonglong(pid_t(pid)) || pid_t(pid) == ::getpid())
        return false;
    // EPERM: it runs under another user, so it is alive.
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

bool isStale(const QString& entry) {
    static const QRegularExpression current("^\\..+\\.(\\d+)-[0-9a-f]{8}\\.orvek-tmp$");
    static const QRegularExpression older("^\\..+\\.orvek-tmp\\d*$");
    if (const QRegularExpressionMatch match = current.match(entry); match.hasMatch())
        return !stillRunning(match.captured(1));
    return older.match(entry).hasMatch();
}

using Folder = std::unique_ptr<DIR, int (*)(DIR*)>;

} // namespace

QString CopyTemporaryMessages::leftover(const QString& hostPath) {
    return Words::tr("無法刪除上次安裝留下的暫存檔「%1」，請檢查目錄後再試一次。").arg(hostPath);
}

bool Clear_Stale_Temporaries(int parent, const QString& name, const QString& hostFolder,
                             QString* leftover) {
    Descriptor fd(::openat(parent, QFile::encodeName(name).constData(),
                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.isOpen() && (errno == ENOENT || errno == ENOTDIR || errno == ELOOP))
        return true;
    Folder folder(fd.isOpen() ? ::fdopendir(fd.get()) : nullptr, ::closedir);
    *leftover = hostFolder;
    if (!folder)
        return false;
    fd.release(); // the folder stream closes it now
    const uid_t user = ::geteuid();
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder.get());
        if (!entry)
            break;
        if (!isStale(QFile::decodeName(entry->d_name)))
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(folder.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != user)
            continue;
        if (::unlinkat(::dirfd(folder.get()), entry->d_name, 0) != 0 && errno != ENOENT) {
            *leftover = hostFolder + "/" + QFile::decodeName(entry->d_name);
            return false;
        }
    }
    return errno == 0;
}
