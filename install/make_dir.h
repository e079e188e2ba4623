#pragma once

#include "platform/make_path.h"

#include <QList>
#include <QString>

// Creates the folder hostPath (absolute) with every missing parent, appending each folder it
// made to *made (see Make_Path). True when hostPath is a folder (or a link to one) afterwards,
// whether or not it existed before; false otherwise, for instance when a regular file stands in
// the path or a parent cannot be written.
bool Make_Dir(const QString& hostPath, QList<MadeFolder>* made);
