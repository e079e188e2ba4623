#pragma once

#include "platform/folder_identity.h"

#include <QList>
#include <QString>

// A folder that Make_Path created, with its identity right after the creation.
struct MadeFolder {
    QString path; // absolute
    FolderIdentity identity;
};

// Creates the absolute folder path with every missing parent, one level at a time, and appends
// each folder it created to *made (parents first), so that what it made can be taken away again
// and nothing else. True when path is a folder (or a link to one) afterwards, whether or not it
// existed; false for a relative path, or when a level cannot be created (a regular file stands
// in the way, a parent cannot be written). Folders made before a failure stay and are listed.
bool Make_Path(const QString& path, QList<MadeFolder>* made);
