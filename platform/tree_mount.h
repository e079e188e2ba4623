#pragma once

#include "platform/served_tree.h"

#include <QString>
#include <QStringList>

// Serves a ServedTree as a read-only file system at a folder, for as long as the object keeps
// it mounted, without holding up the caller: the requests are answered on a thread of its own.
class TreeMount {
public:
    virtual ~TreeMount() = default;

    // The system parts a mount needs that are missing here, as package-neutral names ("/dev/fuse",
    // "fusermount3"); empty when a mount can be tried.
    virtual QStringList missingParts() const = 0;

    // Mounts tree at folder (an existing, empty folder) and starts serving it. The tree must
    // outlive the mount, until unmount() has returned, and is read only from the serving
    // thread. False, with *error (when given) set to a sentence naming the folder and the
    // system's reason, when it cannot be mounted; nothing is left mounted then. Refused while
    // this object holds a mount.
    virtual bool mount(const ServedTree& tree, const QString& folder, QString* error) = 0;

    // How unmount() treats a folder that is still in use.
    enum class InUse {
        WaitAMoment, // a program that has just ended may not have closed its last file yet
        DetachAtOnce // the run is being stopped: no wait
    };

    // Unmounts what mount() mounted and ends its thread. A folder still in use is detached, at
    // once or after a moment as inUse says: it leaves the folder tree, and a file still open on
    // it reads nothing more once this returns (the tree is no longer read). True when nothing of
    // this object's is mounted any more; false, with *error set as for mount(), when it stays.
    virtual bool unmount(InUse inUse, QString* error) = 0;

    // Unmounts every mount of this kind that the user has and whose server is gone or was never
    // this object's (a run that was killed left it), and returns the folders they stood at.
    // Mounts it cannot take away are named in *error (when given). Touches no other mount.
    virtual QStringList clearLeftovers(QString* error) = 0;
};
