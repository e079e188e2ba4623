#pragma once

#include "platform/process_runner.h"
#include "platform/tree_mount.h"

#include <QString>
#include <memory>
#include <thread>

// The sentences of a mount that cannot be made or taken away.
namespace FuseMountMessages {
QString cannotMount(const QString& folder, const QString& reason);
QString cannotUnmount(const QString& folder, const QString& reason);
QString unreadableTree(const QString& path);
} // namespace FuseMountMessages

// TreeMount through FUSE (libfuse3), the way a user mounts without root: the kernel's /dev/fuse
// and, for a user, the setuid fusermount3 of the fuse3 package, which also takes the mount away
// (`fusermount3 -u`, run through the ProcessRunner). The mount is read-only and only the user's
// own: its file system type is "fuse.orvek-setup", so that a later run can tell its leftovers
// from anybody else's mounts. Folders read 0555, files 0444, owned by the user.
//
// The tree is walked once as it is mounted (a disc holds a few hundred entries, and a name
// asked for again and again must not cost a walk each time); an entry whose name a file system
// cannot hold ("", ".", "..", one with "/") is left out. Requests are answered one at a time on
// the object's own thread, so the tree is never read from two threads.
class FuseTreeMount : public TreeMount {
public:
    // pathVariable: a PATH value where fusermount3 is looked for (absolute entries only);
    // device and mountTable: the kernel's FUSE device and this process's mount table.
    FuseTreeMount(ProcessRunner& runner, const QString& pathVariable,
                  QString device = QStringLiteral("/dev/fuse"),
                  QString mountTable = QStringLiteral("/proc/self/mountinfo"));
    FuseTreeMount(const FuseTreeMount&) = delete;
    FuseTreeMount& operator=(const FuseTreeMount&) = delete;
    // Unmounts what is still mounted (see unmount()).
    ~FuseTreeMount() override;

    QStringList missingParts() const override;
    bool mount(const ServedTree& tree, const QString& folder, QString* error) override;
    bool unmount(InUse inUse, QString* error) override;
    QStringList clearLeftovers(QString* error) override;

    // What the serving thread answers from: the tree and its index.
    struct Served;

private:
    bool runFusermount(const QStringList& arguments, QString* reason);
    // Stops reading the tree, then joins the serving thread once it has ended, within `ticks`
    // tenths of a second; else lets it go.
    void endServing(int ticks);

    ProcessRunner& m_runner;
    QString m_fusermount;
    QString m_device;
    QString m_mountTable;
    QString m_folder; // where the mount stands; empty when none
    std::shared_ptr<Served> m_served;
    std::thread m_serving;
};
