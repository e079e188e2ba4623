#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

// A question put to a folder (does it hold a file?). On a mount whose server is gone (a stale
// NFS share, a FUSE file system that no longer answers) it may never come back.
using FolderLook = std::function<bool(const QString& folder)>;

// What a look gave within its time. Silent: it had not answered by then.
enum class LookAnswer { Yes, No, Silent };

// Ample for a local disc or a live network share, and short enough that the user who clicked
// a button hardly waits; an automounter giving up on a gone server takes far longer.
inline constexpr std::chrono::milliseconds LookBound{1000};

// Puts `look` to every folder at once, each on a thread of its own, and returns as soon as all
// have answered or `bound` has passed: one answer per folder, in the order given. A look that
// had not answered by then is Silent, and so is a folder whose thread could not be started (it
// is not looked at in the caller's thread, which might then never come back). Blocks only the
// calling thread and needs no event loop.
// A silent look is left behind on its thread and never waited for, not at exit either: it
// holds its own share of everything it uses, so it may end at any later time, or never.
QList<LookAnswer> Look_Within(const QStringList& folders, const FolderLook& look,
                              std::chrono::milliseconds bound = LookBound);
