#!/usr/bin/env python3
"""A FUSE file system that never answers, standing in for a mount whose server is gone (a
stale NFS share, a hung FUSE file system): every request after the mount's own start blocks
for good. Needs root and Debian's python3-fusepy.

  silent_fuse.py MOUNTPOINT    mounts it and serves until killed with SIGKILL (it cannot end
                               otherwise: its threads never come back); the requests left
                               waiting then fail and their callers go on

Mount it only in a mount namespace of its own (unshare --mount): any program on the machine
that looks into it would hang."""

import sys
import threading

try:
    from fusepy import FUSE, Operations  # Debian's name
except ImportError:
    from fuse import FUSE, Operations


class Silent(Operations):
    def __call__(self, op, *args):
        if op in ("init", "destroy"):
            return None
        threading.Event().wait()


if __name__ == "__main__":
    FUSE(Silent(), sys.argv[1], foreground=True, fsname="silent")
