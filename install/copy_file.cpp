#include "install/copy_file.h"

#include "install/posix_io.h"
#include "platform/file_lookup.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr ssize_t ChunkSize = 32768;

enum class Outcome { Copied, SourceUnavailable, CopyFailed };

// A new file beside the final one. A plain file of ours left by an interrupted run is removed
// first, so retries do not pile them up; O_EXCL never reuses a name that is still taken.
int createTemporary(const QString& targetDir, const QString& name, QByteArray* path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString suffix = attempt == 0 ? QString() : QString::number(attempt);
        *path = QFile::encodeName(targetDir + "/." + name + ".orvek-tmp" + suffix);
        if (attempt == 0)
            ::unlink(path->constData());
        const int fd = Open_Retrying(*path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Copies chunk by chunk until a read returns less than a whole chunk (the end of the file);
// the number of bytes copied, or -1 when a read or a write fails.
qint64 copyChunks(int source, int target, const CopyContext& ctx) {
    const auto buffer = std::make_unique<char[]>(ChunkSize);
    qint64 copied = 0;
    ssize_t n;
    do {
        n = Read_Retrying(source, buffer.get(), ChunkSize);
        if (n < 0)
            return -1;
        if (n > 0) {
            if (!Write_All(target, buffer.get(), size_t(n)))
                return -1;
            copied += n;
            ctx.view.setFilePosition(copied);
            ctx.pacer.progressed();
        }
    } while (n == ChunkSize);
    return copied;
}

Outcome copyInto(const QString& name, const CopyContext& ctx) {
    const QByteArray sourcePath = QFile::encodeName(Find_Entry_Ignoring_Case(ctx.sourceDir, name));
    Descriptor source(Open_Retrying(sourcePath, O_RDONLY | O_CLOEXEC));
    struct stat info {};
    const bool known = source.isOpen() && ::fstat(source.get(), &info) == 0;
    const qint64 size = known && S_ISREG(info.st_mode) ? qint64(info.st_size) : 0;
    ctx.view.setFileMaximum(size);
    if (!source.isOpen() || (known && S_ISDIR(info.st_mode)))
        return Outcome::SourceUnavailable;
    // Only a hint for a larger read-ahead; the copy is the same without it.
    (void)::posix_fadvise(source.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

    QByteArray temporaryPath;
    Descriptor target(createTemporary(ctx.targetDir, name, &temporaryPath));
    if (!target.isOpen())
        return Outcome::CopyFailed;
    const qint64 copied = copyChunks(source.get(), target.get(), ctx);
    // A copy shorter than the medium file's size means a read ended early: never install it.
    bool complete = copied >= size;
    complete = target.close() && complete;
    complete = complete && ::rename(temporaryPath.constData(),
                                    QFile::encodeName(ctx.targetDir + "/" + name).constData()) == 0;
    if (!complete)
        ::unlink(temporaryPath.constData());
    ctx.view.setFilePosition(size);
    return complete ? Outcome::Copied : Outcome::CopyFailed;
}

} // namespace

bool Copy_File(const QString& name, const CopyContext& ctx) {
    ctx.view.setFileName(name);
    const Outcome outcome = copyInto(name, ctx);
    ctx.pacer.settled();
    if (outcome == Outcome::SourceUnavailable)
        ctx.errors.show("unable to install file" + name);
    else if (outcome == Outcome::CopyFailed)
        ctx.errors.show("copy error " + name);
    return outcome == Outcome::Copied;
}
