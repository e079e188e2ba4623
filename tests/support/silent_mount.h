#pragma once

#include "support/fuse_script_mount.h"

// A FUSE file system that never answers (tests/scripts/silent_fuse.py), standing in for a mount
// whose server is gone, mounted on `folder` (see FuseScriptMount). Anything that looks into it
// hangs until the object ends.
class SilentMount : public FuseScriptMount {
public:
    explicit SilentMount(const QString& folder)
        : FuseScriptMount("silent_fuse.py", {folder}, folder) {}
};

// A FUSE file system that passes everything through to `backing`
// (tests/scripts/passthrough_fuse.py), mounted on `folder` (see FuseScriptMount). Its inodes are
// numbered by the kernel, afresh on each mount, and each mount has a device of its own, as with
// sshfs by default.
class PassthroughMount : public FuseScriptMount {
public:
    PassthroughMount(const QString& backing, const QString& folder)
        : FuseScriptMount("passthrough_fuse.py", {backing, folder}, folder) {}
};
