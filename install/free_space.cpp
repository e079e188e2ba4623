/*
 * Passes on the volume's own figure, an empty one included.
 */
#include "install/free_space.h"

std::optional<qint64> Free_Space(const Volume& volume, const QString& hostFolder) {
    return volume.freeMiB(hostFolder);
}
