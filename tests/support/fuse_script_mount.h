#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A FUSE file system served by a Python script of tests/scripts, mounted on `folder`. It lives
// in a mount namespace of its own, which the calling thread moves into (with the threads and
// processes it starts from then on), so that nothing else on the machine sees it. Needs root,
// /dev/fuse and Debian's python3-fusepy: check skipReason().
// Ending the object kills the script (SIGKILL: a script that never answers cannot end
// otherwise), which lets every request still waiting in it fail and come back, and takes the
// mount away.
class FuseScriptMount {
public:
    // Starts tests/scripts/<script> with `arguments` and waits until it has mounted `folder`.
    FuseScriptMount(const QString& script, const QStringList& arguments, const QString& folder);
    FuseScriptMount(const FuseScriptMount&) = delete;
    FuseScriptMount& operator=(const FuseScriptMount&) = delete;
    ~FuseScriptMount();

    // Why it could not be mounted; empty when it is.
    const QString& skipReason() const { return m_skipReason; }

private:
    bool mountedNow() const;

    QString m_folder;
    QProcess m_server;
    QString m_skipReason;
};
