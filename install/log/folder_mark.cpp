#include "install/log/folder_mark.h"

#include "platform/posix_io.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// A fixed name rather than one per run: one installer runs at a time, and a run killed while
// writing leaves only this name, which the next mark takes over and a removal knows as ours.
const QByteArray TemporaryName = Folder_Mark_Name + QByteArrayLiteral(".new");
constexpr qsizetype IdBytes = 16;

QByteArray newId() {
    quint32 words[IdBytes / sizeof(quint32)];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char*>(words), IdBytes).toHex();
}

// The id in the mark of the open folder; empty when there is none or it is not a plain file.
QByteArray markIn(int folder) {
    const Descriptor mark(::openat(folder, Folder_Mark_Name.constData(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status;
    if (!mark.isOpen() || ::fstat(mark.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    char text[IdBytes * 2 + 2];
    const ssize_t length = Read_Retrying(mark.get(), text, sizeof text);
    return length > 0 ? QByteArray(text, length).trimmed() : QByteArray();
}

// True when the open folder holds nothing but the mark and its temporary name.
bool holdsOnlyTheMark(int folder, bool* ok) {
    *ok = false;
    const int listed = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* entries = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        return false;
    }
    ::rewinddir(entries);
    bool alone = true;
    errno = 0;
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != ".." && name != Folder_Mark_Name && name != TemporaryName)
            alone = false;
    }
    *ok = errno == 0;
    ::closedir(entries);
    return alone;
}

} // namespace

bool Mark_Install_Folder(int folder, InstallLog& log) {
    // A folder installed into before keeps its id, which the log of that install still names
    // should this run not finish.
    const QByteArray kept = markIn(folder);
    const QByteArray id = Is_Logged_Hex(kept) ? kept : newId();
    const QByteArray text = id + '\n';
    if (::unlinkat(folder, TemporaryName.constData(), 0) != 0 && errno != ENOENT)
        return false;
    Descriptor written(::openat(folder, TemporaryName.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!written.isOpen() || !Write_All(written.get(), text.constData(), size_t(text.size())) ||
        !written.close() ||
        ::renameat(folder, TemporaryName.constData(), folder, Folder_Mark_Name.constData()) != 0) {
        const int error = errno;
        (void)::unlinkat(folder, TemporaryName.constData(), 0);
        errno = error;
        return false;
    }
    log.folderMark = id;
    return true;
}

bool Keeps_Inode_Numbers(int folder) {
    struct statfs status;
    if (::fstatfs(folder, &status) != 0)
        return true;
    switch (status.f_type) {
    case FUSE_SUPER_MAGIC:
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC:
        return false;
    default:
        return true;
    }
}

bool Is_Logged_Folder(int folder, const InstallLog& log) {
    const std::optional<FolderIdentity> identity = Identity_Of(folder);
    if (!identity)
        return false;
    if (log.folderMark.isEmpty())
        return *identity == log.identity;
    return markIn(folder) == log.folderMark &&
           (*identity == log.identity || !Keeps_Inode_Numbers(folder));
}

bool Remove_Lone_Folder_Mark(int folder, const InstallLog& log) {
    bool listed = false;
    if (log.folderMark.isEmpty() || markIn(folder) != log.folderMark)
        return true;
    if (!holdsOnlyTheMark(folder, &listed))
        return listed;
    for (const QByteArray& name : {TemporaryName, Folder_Mark_Name}) {
        if (::unlinkat(folder, name.constData(), 0) != 0 && errno != ENOENT)
            return false;
    }
    return true;
}
