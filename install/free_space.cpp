#include "install/free_space.h"

qint64 Free_Space(const Volume& volume, const QString& hostFolder) {
    return volume.freeMiB(hostFolder).value_or(0);
}
