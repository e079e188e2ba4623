/*
 * Wraps the path in a FolderMedium the caller owns, without testing it here.
 */
#include "install/medium.h"

#include "install/folder_medium.h"

std::unique_ptr<Medium> Open_Medium(const QString& path) {
    return std::make_unique<FolderMedium>(path);
}
