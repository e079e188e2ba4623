/*
 * Sums file sizes by opening each listed file in turn, with one opened medium serving all the
 * lists.
 */
#include "install/listed_bytes.h"

#include "install/install_lists.h"
#include "install/medium/medium.h"

qint64 Medium_Bytes(const Medium& medium, const QString& folder, const QStringList& names) {
    qint64 bytes = 0;
    for (const QString& name : names) {
        // Each handle is released before the next file is opened; a name listed twice counts
        // twice.
        if (const std::unique_ptr<MediumFile> file = medium.open(folder, name))
            bytes += file->size();
    }
    return bytes;
}

qint64 Listed_Bytes(const QString& sourceDir, const InstallRequest& request) {
    const std::unique_ptr<Medium> medium = Open_Medium(sourceDir);
    // Without full, the video files are not even opened.
    return Medium_Bytes(*medium, sourceDir, request.core) +
           (request.full ? Medium_Bytes(*medium, sourceDir, request.video) : 0) +
           Medium_Bytes(*medium, medium->folder(MusicFolder), request.music);
}
