#include "install/copy_file.h"

#include "install/content_hash.h"
#include "install/copy_temporary.h"
#include "platform/file_lookup.h"
#include "platform/posix_io.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr ssize_t ChunkSize = 32768;

// A failed call on the install folder's side, by its errno.
CopyResult targetFailure(int error) {
    return error == ENOSPC || error == EDQUOT ? CopyResult::TargetFull : CopyResult::Failed;
}

// A temporary file that cannot be created: its name is new and ours, so a refusal is the
// folder's (read-only, no write permission, immutable) and meets every later file too.
CopyResult createFailure(int error) {
    return error == EROFS || error == EACCES || error == EPERM ? CopyResult::TargetUnwritable
                                                               : targetFailure(error);
}

// A complete copy that cannot be renamed over its final name. EPERM stays with the one file:
// it comes from the installed file in the way (immutable, or another user's in a sticky
// folder), which later files do not share.
CopyResult renameFailure(int error) {
    return error == EROFS || error == EACCES ? CopyResult::TargetUnwritable : targetFailure(error);
}

// The medium file opened for reading, or -1 when it is not a regular file lying on the medium;
// its size at the open in *size.
int openSource(const QString& name, const CopyContext& ctx, qint64* size) {
    const QByteArray path = QFile::encodeName(Find_Entry_Ignoring_Case(ctx.sourceDir, name));
    // Without O_NONBLOCK a FIFO would wait for a writer for ever; O_NOCTTY keeps a terminal from
    // becoming ours. What was opened is checked on the descriptor, never on the path before.
    Descriptor source(Open_Retrying(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (!source.isOpen() || ::fstat(source.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        !ctx.medium.holds(source.get()))
        return -1;
    // Back to blocking reads: a network or user-space file system may answer a non-blocking
    // read of a regular file with EAGAIN.
    if (::fcntl(source.get(), F_SETFL, 0) != 0)
        return -1;
    *size = info.st_size;
    return source.release();
}

// Copies chunk by chunk until a read returns less than a whole chunk (the end of the file).
// The size taken at the open bounds the copy: nothing past it is ever written.
CopyResult copyChunks(int source, int target, qint64 size, const CopyContext& ctx,
                      ContentHash& hash) {
    const auto buffer = std::make_unique<char[]>(ChunkSize);
    qint64 copied = 0;
    ssize_t n;
    do {
        n = Read_Retrying(source, buffer.get(), ChunkSize);
        if (n < 0 || copied + n > size)
            return CopyResult::Failed;
        if (n > 0) {
            if (!Write_All(target, buffer.get(), size_t(n)))
                return targetFailure(errno);
            hash.update(buffer.get(), size_t(n));
            copied += n;
            ctx.view.setFilePosition(copied);
            ctx.pacer.progressed();
            if (ctx.interrupted && ctx.interrupted())
                return CopyResult::Interrupted;
        }
    } while (n == ChunkSize);
    // Shorter than at the open: the file shrank or a read ended early; never install that.
    return copied == size ? CopyResult::Copied : CopyResult::Failed;
}

CopyResult copyInto(const QString& name, const CopyContext& ctx) {
    qint64 size = 0;
    Descriptor source(openSource(name, ctx, &size));
    ctx.view.setFileMaximum(size);
    if (!source.isOpen())
        return CopyResult::Refused;
    // Only a hint for a larger read-ahead; the copy is the same without it.
    (void)::posix_fadvise(source.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

    QByteArray temporaryPath;
    Descriptor target(Create_Temporary(ctx.targetDir, name, &temporaryPath));
    if (!target.isOpen())
        return createFailure(errno);
    ContentHash hash;
    CopyResult result = copyChunks(source.get(), target.get(), size, ctx, hash);
    if (!target.close() && result == CopyResult::Copied)
        result = targetFailure(errno);
    if (result == CopyResult::Copied &&
        ::rename(temporaryPath.constData(),
                 QFile::encodeName(ctx.targetDir + "/" + name).constData()) != 0)
        result = renameFailure(errno);
    // The failure is reported already; a copy that cannot be removed now is cleared at the
    // start of the next run (Clear_Stale_Temporaries).
    if (result != CopyResult::Copied)
        (void)::unlink(temporaryPath.constData());
    if (result == CopyResult::Copied)
        ctx.log.addFile({ctx.logPrefix + name, size, hash.hex()});
    ctx.view.setFilePosition(size);
    return result;
}

} // namespace

CopyResult Copy_File(const QString& name, const CopyContext& ctx) {
    ctx.view.setFileName(name);
    const CopyResult result = copyInto(name, ctx);
    ctx.pacer.settled();
    if (result == CopyResult::Refused)
        ctx.errors.show("unable to install file" + name);
    else if (result != CopyResult::Copied && result != CopyResult::Interrupted)
        ctx.errors.show("copy error " + name);
    return result;
}
