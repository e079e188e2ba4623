#include "app/system_records.h"

#include "platform/program_lookup.h"

#include <QCoreApplication>
#include <QFileInfo>

QString Setup_Program() {
    const QString installed =
        Find_Program_On_Absolute_Path(QStringLiteral("orvek-setup"), qEnvironmentVariable("PATH"));
    return installed.isEmpty() ? QCoreApplication::applicationFilePath() : installed;
}

QString Instance_Lock_Path() {
    return QFileInfo(Install_Log_Default_Path()).path() + QStringLiteral("/installer.lock");
}
