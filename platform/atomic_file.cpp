#include "platform/atomic_file.h"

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
    return file.commit();
}
