/*
 * Turns an empty path down, leaving made untouched, and passes others to Make_Path.
 */
#include "install/make_dir.h"

bool Make_Dir(const QString& hostPath, QList<MadeFolder>* made) {
    return !hostPath.isEmpty() && Make_Path(hostPath, made);
}
