#include "support/fuse_script_mount.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

FuseScriptMount::FuseScriptMount(const QString& script, const QStringList& arguments,
                                 const QString& folder)
    : m_folder(folder) {
    if (::geteuid() != 0) {
        m_skipReason = "mounting a file system needs root";
        return;
    }
    if (!QFileInfo("/dev/fuse").exists()) {
        m_skipReason = "no /dev/fuse";
        return;
    }
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        m_skipReason = QString("no mount namespace of our own: ") + std::strerror(errno);
        return;
    }
    // Debian's interpreter, which has Debian's python3-fusepy, whatever else is first on PATH.
    m_server.setProgram("/usr/bin/python3");
    m_server.setArguments(QStringList{ORVEK_TEST_SCRIPTS "/" + script} + arguments);
    m_server.start();
    const QDeadlineTimer patience(30000);
    while (!mountedNow() && m_server.state() != QProcess::NotRunning && !patience.hasExpired())
        QThread::msleep(20);
    if (!mountedNow()) {
        m_server.kill();
        m_server.waitForFinished();
        m_skipReason = "the FUSE file system could not be mounted: " +
                       QString::fromLocal8Bit(m_server.readAllStandardError()).trimmed();
    }
}

FuseScriptMount::~FuseScriptMount() {
    if (!m_skipReason.isEmpty())
        return;
    // A script that never answers has threads that never come back: only SIGKILL ends it.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.kill();
        m_server.waitForFinished();
    }
    // The namespace goes with the process; until then the folder is to be removable.
    (void)::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool FuseScriptMount::mountedNow() const {
    // Read without looking into the mount, which would hang.
    QFile table("/proc/thread-self/mountinfo");
    if (!table.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4 && fields[4] == QFile::encodeName(m_folder) &&
            line.contains(" - fuse"))
            return true;
    }
    return false;
}
