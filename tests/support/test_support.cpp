/*
 * Makes repeatable file contents and an ended process id for tests.
 */
#include "support/test_support.h"

#include <QFile>
#include <sys/wait.h>
#include <unistd.h>

bool writePatternFile(const QString& path, qint64 size, int seed) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    // A xorshift state of zero would stay zero, hence the nonzero constant; seed 1 starts at
    // 2463534243.
    quint32 x = 2463534242u ^ quint32(seed);
    for (qint64 done = 0; done < size;) {
        for (char& c : block) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = char(x);
        }
        // The last block is cut to fit: 70000 bytes go out as 65536 and 4464.
        const qint64 n = qMin<qint64>(block.size(), size - done);
        if (file.write(block.constData(), n) != n)
            return false;
        done += n;
    }
    return file.flush();
}

pid_t endedProcessId() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stdio buffers copied from the parent.
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}
