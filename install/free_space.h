#pragma once

#include "platform/volume.h"

#include <QString>

// Free space for an install into hostFolder, in whole MiB. 0 when nothing can be measured, so
// that the space check refuses rather than letting an install run into a full disk blind.
qint64 Free_Space(const Volume& volume, const QString& hostFolder);
