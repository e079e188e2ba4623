#include "install/copy_file.h"

#include "install/copy_temporary.h"
#include "install/log/content_hash.h"
#include "platform/posix_io.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr qint64 ChunkSize = 32768;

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

// Copies chunk by chunk until a read returns less than a whole chunk (the end of the file).
// The size taken at the open bounds the copy: nothing past it is ever written.
CopyResult copyChunks(MediumFile& source, int target, qint64 size, const CopyContext& ctx,
                      ContentHash& hash) {
    const auto buffer = std::make_unique<char[]>(ChunkSize);
    qint64 copied = 0;
    qint64 n;
    do {
        n = source.read(buffer.get(), ChunkSize);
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
    const std::unique_ptr<MediumFile> source = ctx.medium.open(ctx.sourceDir, name);
    const qint64 size = source ? source->size() : 0;
    ctx.view.setFileMaximum(size);
    if (!source)
        return CopyResult::Refused;

    QByteArray temporaryName;
    Descriptor target(Create_Temporary(ctx.targetFolder, name, &temporaryName));
    if (!target.isOpen())
        return createFailure(errno);
    ContentHash hash;
    CopyResult result = copyChunks(*source, target.get(), size, ctx, hash);
    if (!target.close() && result == CopyResult::Copied)
        result = targetFailure(errno);
    if (result == CopyResult::Copied &&
        ::renameat(ctx.targetFolder, temporaryName.constData(), ctx.targetFolder,
                   QFile::encodeName(name).constData()) != 0)
        result = renameFailure(errno);
    // The failure is reported already; a copy that cannot be removed now is cleared at the
    // start of the next run (Clear_Stale_Temporaries).
    if (result != CopyResult::Copied)
        (void)::unlinkat(ctx.targetFolder, temporaryName.constData(), 0);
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
