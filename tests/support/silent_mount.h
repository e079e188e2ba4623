#pragma once

#include <QProcess>
#include <QString>

// A FUSE file system that never answers (tests/scripts/silent_fuse.py), standing in for a mount
// whose server is gone, mounted on `folder`. It lives in a mount namespace of its own, which the
// calling thread moves into (with the threads and processes it starts from then on), so that
// nothing else on the machine looks into it and hangs. Needs root, /dev/fuse and Debian's
// python3-fusepy: check skipReason().
// Ending the object ends the file system, which lets every look still waiting in it fail and
// come back, and takes the mount away.
class SilentMount {
public:
    explicit SilentMount(const QString& folder);
    SilentMount(const SilentMount&) = delete;
    SilentMount& operator=(const SilentMount&) = delete;
    ~SilentMount();

    // Why it could not be mounted; empty when it is.
    const QString& skipReason() const { return m_skipReason; }

private:
    bool mountedNow() const;

    QString m_folder;
    QProcess m_server;
    QString m_skipReason;
};
