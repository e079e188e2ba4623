#pragma once

#include "platform/process_snapshot.h"

#include <QString>

// The running processes as the proc file system shows them: for each numbered folder under the
// proc root, the first argument of its cmdline. A Windows program under Wine shows its Windows
// path there ("C:\Nimbrell\VOK.EXE").
class ProcSnapshot : public ProcessSnapshot {
public:
    explicit ProcSnapshot(QString procRoot = QStringLiteral("/proc"));

    // In ascending process-id order. Processes whose cmdline cannot be read (vanished during the
    // scan, no access) and those with an empty one (kernel threads, zombies) are left out; an
    // unreadable proc root gives an empty list. Arguments are decoded as file names (UTF-8).
    QStringList executablePaths() const override;

private:
    QString m_procRoot;
};
