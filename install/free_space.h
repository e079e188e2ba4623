#pragma once

#include "platform/volume.h"

#include <QString>

#include <optional>

// Free space for an install into hostFolder, in whole MiB; empty when nothing can be measured,
// which the space check refuses with its own message rather than letting an install run into a
// full disk blind.
std::optional<qint64> Free_Space(const Volume& volume, const QString& hostFolder);
