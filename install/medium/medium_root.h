#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

// True when a failed stat(2) of a medium's path with this errno says that the medium is gone
// (ENOENT, EIO and the like); a refused search (EACCES) or a lack of memory says nothing of it.
bool Means_Medium_Gone(int error);

// The medium's top folder as an install run found it when it started. The medium is outside
// input: its links may lead anywhere, and the disc may be taken out while the run copies.
class MediumRoot {
public:
    // Takes the folder's real path (links resolved) and its identity now. A folder that cannot
    // be resolved holds nothing and counts as gone.
    explicit MediumRoot(const QString& hostDir);
    // True when the open descriptor leads to a file below the top folder, whatever links
    // led there. Checked on the descriptor itself, so a link changed after the open cannot
    // slip by; false when the system cannot say where it leads (no /proc).
    bool holds(int fd) const;
    // True when the top folder is no longer there (ENOENT, EIO and the like) or is no longer
    // the folder it was at the start (the disc was unmounted and its empty mount point is left).
    bool isGone() const;

private:
    QByteArray m_path;   // as the run was given it
    QByteArray m_prefix; // the real path (links resolved) ending in "/"
    dev_t m_device = 0;
    ino_t m_inode = 0;
    bool m_known = false;
};
