#pragma once

#include "platform/make_path.h"

#include <QList>
#include <QString>

// Opens the folder `name` inside the open folder `parent` for the copy to write into, without
// following a link: a link there leads somewhere the install did not choose. A missing folder is
// created first (in `parent`, not by a path) and appended to *made as parentPath + "/" + name
// with its identity. -1 with errno set when it cannot be created or opened (ELOOP or ENOTDIR
// for a link or a file standing there).
int Open_Target_Subfolder(int parent, const QString& parentPath, const QString& name,
                          QList<MadeFolder>* made);
