#include "install/make_dir.h"

#include <QDir>
#include <QFileInfo>

bool Make_Dir(const QString& hostPath) {
    if (hostPath.isEmpty())
        return false;
    // Failures of the single levels are not telling (an existing level is one); only the
    // final state counts.
    QDir().mkpath(hostPath);
    return QFileInfo(hostPath).isDir();
}
