#include "install/listed_bytes.h"

#include "install/install_lists.h"
#include "install/medium/medium.h"

namespace {
qint64 bytesOf(const Medium& medium, const QString& folder, const QStringList& names) {
    qint64 bytes = 0;
    for (const QString& name : names) {
        if (const std::unique_ptr<MediumFile> file = medium.open(folder, name))
            bytes += file->size();
    }
    return bytes;
}
} // namespace

qint64 Listed_Bytes(const QString& sourceDir, const InstallRequest& request) {
    const std::unique_ptr<Medium> medium = Open_Medium(sourceDir);
    return bytesOf(*medium, sourceDir, request.core) +
           (request.full ? bytesOf(*medium, sourceDir, request.video) : 0) +
           bytesOf(*medium, medium->folder(MusicFolder), request.music);
}
