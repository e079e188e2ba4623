#include "platform/atomic_file.h"

#include "install/posix_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The rename lives in the folder's entries, which reach the disk only when the folder itself
// is flushed; fsync of the file alone does not cover them.
bool syncFolderOf(const QString& path) {
    // QSaveFile writes through a link to its target, so the folder that changed is the target's.
    const QString target = QFileInfo(path).canonicalFilePath();
    const QString folder = QFileInfo(target.isEmpty() ? path : target).absolutePath();
    Descriptor descriptor(
        Open_Retrying(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor.isOpen())
        return false;
    const bool synced = ::fsync(descriptor.get()) == 0;
    return descriptor.close() && synced;
}

} // namespace

bool Write_File_Atomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered on purpose: Qt 6.4's QSaveFile::commit() does not notice a write that fails
    // only when its buffer is flushed (a full disk) and then puts an empty file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit() && syncFolderOf(path);
}
