#include "install/copy_file.h"

#include "install/copy_temporary.h"
#include "install/log/content_hash.h"
#include "platform/posix_io.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

// A read error is tried again this many times, at the same offset, after a pause: a scratched
// disc often gives the sector on a later try.
constexpr int ReadRetries = 3;
constexpr auto ReadRetryPause = std::chrono::milliseconds(100);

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

// Reads at most `maximum` bytes, trying a failed read again a few times: -1 only when every
// try failed. A failed read leaves the file where it was, so each try asks for the same bytes.
qint64 readRetrying(MediumFile& source, char* buffer, qint64 maximum) {
    for (int retry = 0;; ++retry) {
        const qint64 n = source.read(buffer, maximum);
        if (n >= 0 || retry == ReadRetries)
            return n;
        std::this_thread::sleep_for(ReadRetryPause);
    }
}

// Copies CopyReadSize bytes at a time, until a read returns less than it asked (the end of the
// file): the calls cost more than the copying, so one read and one write serve several gauge
// steps. The gauge still moves, and the interruption is still asked, every CopyChunkSize bytes.
// Each read asks for one byte more than the size taken at the open leaves, so a file that grew
// meanwhile shows at its last read: nothing past that size is ever written.
CopyResult copyChunks(MediumFile& source, int target, qint64 size, const CopyContext& ctx,
                      ContentHash& hash) {
    // Left unfilled: only what a read put there is used.
    const std::unique_ptr<char[]> buffer(new char[CopyReadSize]);
    qint64 copied = 0;
    qint64 asked;
    qint64 n;
    do {
        asked = qMin(CopyReadSize, size - copied + 1);
        n = readRetrying(source, buffer.get(), asked);
        if (n < 0 || copied + n > size)
            return CopyResult::Failed;
        if (n == 0)
            break;
        if (!Write_All(target, buffer.get(), size_t(n)))
            return targetFailure(errno);
        hash.update(buffer.get(), size_t(n));
        for (qint64 done = 0; done < n;) {
            done = qMin(done + CopyChunkSize, n);
            ctx.view.setFilePosition(copied + done);
            ctx.pacer.progressed();
            if (ctx.interrupted && ctx.interrupted())
                return CopyResult::Interrupted;
        }
        copied += n;
    } while (n == asked);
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
