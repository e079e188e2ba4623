#include "platform/atomic_file.h"

#include "platform/flush_to_disk.h"

#include <QFileInfo>
#include <QSaveFile>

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
    if (!file.commit())
        return false;
    // The new name lives in the folder's entries, which reach the disk only when the folder is
    // flushed; QSaveFile flushes the file's data alone. It writes through a link to the link's
    // target, so the folder that changed is the target's.
    const QString target = QFileInfo(path).canonicalFilePath();
    return Sync_Folder(QFileInfo(target.isEmpty() ? path : target).absolutePath());
}
