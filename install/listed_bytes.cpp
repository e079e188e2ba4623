#include "install/listed_bytes.h"

#include "install/install_lists.h"
#include "platform/file_lookup.h"

#include <QFileInfo>

namespace {
qint64 bytesOf(const QString& folder, const QStringList& names) {
    qint64 bytes = 0;
    for (const QString& name : names)
        bytes += QFileInfo(Find_Entry_Ignoring_Case(folder, name)).size();
    return bytes;
}
} // namespace

qint64 Listed_Bytes(const QString& sourceDir, const InstallRequest& request) {
    return bytesOf(sourceDir, request.core) +
           (request.full ? bytesOf(sourceDir, request.video) : 0) +
           bytesOf(Find_Entry_Ignoring_Case(sourceDir, MusicFolder), request.music);
}
