#include "platform/make_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

bool Make_Path(const QString& path, QList<MadeFolder>* made) {
    if (!QDir::isAbsolutePath(path))
        return false;
    QString level;
    for (const QString& part : path.split('/', Qt::SkipEmptyParts)) {
        level += '/' + part;
        // Another program may make the same level meanwhile; that one is not ours to list.
        if (::mkdir(QFile::encodeName(level).constData(), 0777) == 0) {
            if (const std::optional<FolderIdentity> identity = Identity_Of_Path(level))
                made->append({level, *identity});
        } else if (errno != EEXIST) {
            return false;
        }
    }
    return QFileInfo(path).isDir();
}
