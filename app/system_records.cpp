/*
 * Supplies the paths and the set-up that the modes share. Play_Installed_Game takes the play lock,
 * builds the records and lends them to Run_Play_Command for as long as the game runs.
 */
#include "app/system_records.h"

#include "app/cli/play_command.h"
#include "platform/linux/proc_snapshot.h"
#include "platform/program_lookup.h"

#include <QCoreApplication>
#include <QFileInfo>

QString Setup_Program() {
    // Looks along PATH first and falls back on the file running now.
    const QString installed =
        Find_Program_On_Absolute_Path(QStringLiteral("orvek-setup"), qEnvironmentVariable("PATH"));
    return installed.isEmpty() ? QCoreApplication::applicationFilePath() : installed;
}

QString Instance_Lock_Path() {
    return QFileInfo(Install_Log_Default_Path()).path() + QStringLiteral("/installer.lock");
}

void SystemRecords::clearPlayLeftovers(const ProcessSnapshot& processes,
                                       FlockInstanceLock& playLock, ErrorBox& errors) {
    Clear_Killed_Play(processes, playLock, host, mounts, Play_Disc_Folder(), errors);
}

int Play_Installed_Game(const QString& medium, ErrorBox& errors, PlayView& view) {
    FlockInstanceLock playLock(Play_Lock_Path());
    if (QString error; !playLock.take(&error)) {
        // Only the message for a lock already held is replaced by the one about playing; other
        // errors are shown as they came.
        errors.show(error == InstanceLockMessages::alreadyRunning() ? PlayMessages::alreadyRunning()
                                                                    : error);
        return 1;
    }
    // Declared after the lock and so destroyed before it: the lock is still held while the records
    // are torn down.
    SystemRecords records;
    const ProcSnapshot processes;
    const PlayServices services{processes,    records.registry,   records.drives,
                                records.host, records.mounts,     errors,
                                view,         records.installLog, Play_Disc_Folder()};
    return Run_Play_Command(services, medium);
}
