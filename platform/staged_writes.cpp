#include "platform/staged_writes.h"

#include "platform/temporary_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the replaced file allowed is kept: a file the user may not write is not replaced (as
// an editor would not save over it), and the new one gets the old one's permissions. A link
// or a new name gives nothing to keep. A folder at the name is refused now, not at the commit's
// rename, so that the write that cannot be made fails with its own caller.
bool keepPermissions(int folder, const QByteArray& name, int temporary) {
    struct stat old;
    if (::fstatat(folder, name.constData(), &old, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (!S_ISREG(old.st_mode))
        return true;
    return ::faccessat(folder, name.constData(), W_OK, AT_EACCESS) == 0 &&
           ::fchmod(temporary, old.st_mode & 07777) == 0;
}

} // namespace

StagedWrites::~StagedWrites() {
    for (const File& file : m_files)
        removeTemporary(file);
}

void StagedWrites::removeTemporary(const File& file) {
    // Best effort: the failure to tell, if any, is the one that made the temporary useless.
    const int reason = errno;
    (void)::unlinkat(file.folder.get(), file.temporaryName.constData(), 0);
    errno = reason;
}

bool StagedWrites::stage(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    File staged{path,
                bytes,
                Descriptor(Open_Retrying(QFile::encodeName(info.absolutePath()),
                                         O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
                Descriptor(-1),
                {},
                QFile::encodeName(name)};
    struct stat folder;
    if (!staged.folder.isOpen() || ::fstat(staged.folder.get(), &folder) != 0)
        return false;
    staged.fileSystem = folder.st_dev;
    staged.folderNode = folder.st_ino;
    staged.file = Descriptor(Create_Temporary(staged.folder.get(), name, &staged.temporaryName));
    if (!staged.file.isOpen())
        return false;
    if (!keepPermissions(staged.folder.get(), staged.finalName, staged.file.get()) ||
        !Write_All(staged.file.get(), bytes.constData(), size_t(bytes.size()))) {
        removeTemporary(staged);
        return false;
    }
    const auto earlier = std::find_if(m_files.begin(), m_files.end(),
                                      [&](const File& file) { return file.path == path; });
    if (earlier == m_files.end()) {
        m_files.push_back(std::move(staged));
        return true;
    }
    removeTemporary(*earlier);
    *earlier = std::move(staged);
    return true;
}

std::optional<QByteArray> StagedWrites::staged(const QString& path) const {
    for (const File& file : m_files)
        if (file.path == path)
            return file.bytes;
    return std::nullopt;
}

void StagedWrites::unstage(const QString& path) {
    const auto found = std::find_if(m_files.begin(), m_files.end(),
                                    [&](const File& file) { return file.path == path; });
    if (found == m_files.end())
        return;
    removeTemporary(*found);
    m_files.erase(found);
}

// The data must be on the disk before a name points at it, or a crash could leave a final name
// on an empty file. One syncfs writes everything of its file system, whatever number of files
// it holds; a file alone on its file system is flushed by itself, which writes nothing else.
bool StagedWrites::flushData() {
    std::map<dev_t, std::vector<const File*>> bySystem;
    for (const File& file : m_files)
        bySystem[file.fileSystem].push_back(&file);
    for (const auto& onOneSystem : bySystem) {
        const std::vector<const File*>& files = onOneSystem.second;
        const bool flushed = files.size() == 1 ? ::fdatasync(files.front()->file.get()) == 0
                                               : ::syncfs(files.front()->folder.get()) == 0;
        if (!flushed)
            return false;
    }
    bool closed = true;
    for (File& file : m_files)
        closed = file.file.close() && closed;
    return closed;
}

QStringList StagedWrites::commit() {
    QStringList failed;
    if (!flushData()) {
        for (const File& file : m_files) {
            removeTemporary(file);
            failed << file.path;
        }
        m_files.clear();
        return failed;
    }
    // renameat replaces a link at the final name, it never follows it. After a failed rename
    // the later files stay out too, so that a file staged after others (a log naming them) is
    // never in place without them.
    std::vector<std::vector<const File*>> renamedByFolder; // in the order first renamed into
    for (const File& file : m_files) {
        if (failed.isEmpty() && ::renameat(file.folder.get(), file.temporaryName.constData(),
                                           file.folder.get(), file.finalName.constData()) == 0) {
            const auto folder = std::find_if(
                renamedByFolder.begin(), renamedByFolder.end(), [&](const auto& renamed) {
                    return renamed.front()->fileSystem == file.fileSystem &&
                           renamed.front()->folderNode == file.folderNode;
                });
            if (folder == renamedByFolder.end())
                renamedByFolder.push_back({&file});
            else
                folder->push_back(&file);
            continue;
        }
        removeTemporary(file);
        failed << file.path;
    }
    // A new name lives in its folder's entries, which reach the disk only when the folder
    // itself is flushed; once per folder, however many names it got.
    for (const std::vector<const File*>& renamed : renamedByFolder) {
        if (::fsync(renamed.front()->folder.get()) == 0)
            continue;
        for (const File* file : renamed)
            failed << file->path;
    }
    m_files.clear();
    return failed;
}
