#pragma once

#include "install/install_view.h"
#include "install/log/install_log.h"
#include "install/medium/medium.h"
#include "install/repaint_pacer.h"
#include "platform/error_box.h"

#include <QString>
#include <functional>

// Where Copy_File reads and writes, and what it drives while it copies.
struct CopyContext {
    QString sourceDir; // the medium folder as SourceDir holds it; names match ignoring case
    QString targetDir; // the install folder's host path, for what is told and reported
    // That folder as the run opened it: every file is created, renamed into place and removed
    // in it, never through a path, so a folder swapped for a link meanwhile gets nothing.
    // Files get the names as listed.
    int targetFolder;
    const Medium& medium; // a folder or an image; no file is read from outside it
    InstallView& view;
    ErrorBox& errors;
    RepaintPacer& pacer;
    // Where each installed file is logged with its size and hash, as logPrefix + name.
    InstallLog& log;
    QString logPrefix; // "" for the install folder, "Musics/" for its music folder
    // Asked after every chunk: true ends the copy there (a signal asked the run to stop). Empty:
    // the copy is never stopped.
    std::function<bool()> interrupted = {};
};

enum class CopyResult {
    Copied,     // the file is in place
    Refused,    // "unable to install file" + name: the medium file is missing, cannot be opened,
                // is not a regular file (a folder, a FIFO, a device) or leads outside the medium
    Failed,     // "copy error " + name: reading, writing or installing the copy failed (also
                // a part an image cut short or damaged cannot give)
    TargetFull, // "copy error " + name, because the install folder's file system is full
                // (ENOSPC or EDQUOT): no later file can be copied there either
    TargetUnwritable, // "copy error " + name, because the install folder refuses new files: the
                      // temporary file cannot be created (EROFS, EACCES, EPERM) or renamed
                      // (EROFS, EACCES); no later file can be copied there either
    Interrupted,      // no box: ctx.interrupted() said to stop; the unfinished copy is removed
};

// The per-file gauge moves, and an interruption is asked, every CopyChunkSize bytes; the data
// itself is read and written CopyReadSize bytes at a time.
constexpr qint64 CopyChunkSize = 32768;
constexpr qint64 CopyReadSize = 8 * CopyChunkSize;

// Copies one listed file, showing its name and driving the per-file gauge chunk by chunk. Only a
// regular file of the medium is copied, and only as many bytes as its size when opened: a file
// that grows or shrinks meanwhile is a copy error, never an endless or a short copy. A read the
// medium fails is tried again a few times before it is a copy error. The file is written under a
// temporary name of this run (install/copy_temporary.h) and renamed over the final one, in
// ctx.targetFolder, only once complete (a link at the final name is replaced, never followed), so
// a failed copy leaves no partial file and an earlier installed copy intact. An installed file is
// added to ctx.log with its size and the hash of the bytes written, taken as they are written.
// Reports its own failure in an error box and says which kind it was. The data is not flushed to
// the disk: one flush of the whole file system at the end is much cheaper.
CopyResult Copy_File(const QString& name, const CopyContext& ctx);
