/*
 * Creates or reuses a subfolder relative to an open parent and returns a descriptor the caller
 * must close.
 */
#include "install/target_subfolder.h"

#include "platform/posix_io.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

int Open_Target_Subfolder(int parent, const QString& parentPath, const QString& name,
                          QList<MadeFolder>* made) {
    const QByteArray encoded = QFile::encodeName(name);
    const bool created = ::mkdirat(parent, encoded.constData(), 0777) == 0;
    // EEXIST passes: the open below decides whether the name is a real folder.
    if (!created && errno != EEXIST)
        return -1;
    Descriptor folder(
        ::openat(parent, encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isOpen())
        return -1;
    // A folder that already existed is not added to *made.
    if (created) {
        const std::optional<FolderIdentity> identity = Identity_Of(folder.get());
        if (!identity)
            return -1;
        made->append({parentPath + "/" + name, *identity});
    }
    return folder.release();
}
