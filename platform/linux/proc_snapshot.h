#pragma once

#include "platform/process_snapshot.h"

#include <QString>

// The user's running processes as the proc file system shows them: for each numbered folder
// under the proc root whose status names this process's real user as its real user, the first
// argument of its cmdline. A Windows program under Wine shows its Windows path there
// ("C:\Nimbrell\VOK.EXE"). Another user's game is no concern of this user's installer, and
// anyone could otherwise end it by naming a process after the game.
class ProcSnapshot : public ProcessSnapshot {
public:
    explicit ProcSnapshot(QString procRoot = QStringLiteral("/proc"));

    // In ascending process-id order. Processes of other users, those whose status or cmdline
    // cannot be read (vanished during the scan, no access) and those with an empty cmdline
    // (kernel threads, zombies) are left out; an unreadable proc root gives an empty list.
    // Arguments are decoded as file names (UTF-8).
    QStringList executablePaths() const override;

private:
    QString m_procRoot;
};
