/*
 * Makes uniquely named temporary files by letting an exclusive open decide whether a random name
 * is still free.
 */
#include "platform/temporary_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The ending that marks a temporary file of ours.
const QString TemporaryMarker = QStringLiteral(".orvek-tmp");
} // namespace

int Create_Temporary(int folder, const QString& name, QByteArray* temporaryName) {
    const QString stem = "." + name + "." + QString::number(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const quint32 random = QRandomGenerator::global()->generate();
        *temporaryName = QFile::encodeName(stem + QString("%1").arg(random, 8, 16, QChar('0')) +
                                           TemporaryMarker);
        // A signal that interrupts the open repeats it under the same name, without using up an
        // attempt.
        int fd;
        do
            fd = ::openat(folder, temporaryName->constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        while (fd < 0 && errno == EINTR);
        // Only a taken name leads to another try with a new random part; other errors go back to
        // the caller at once.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}
