#pragma once

#include <QString>

// Whether a medium and an install folder are one folder or one lies inside the other, told by
// the folders' identities (device and inode), whatever paths or links lead to them. Copying
// into the medium would copy each file onto itself and let a removal delete the disc's files;
// reading the medium from inside the install folder would "repair" each file from itself.
// A disc image is never written, and none of the install's names is an image's, so an image
// lying in the install folder is no overlap, and no folder can lie inside an image.

namespace MediumOverlapMessages {
QString install(const QString& mediumFolder, const QString& targetFolder);
QString repair(const QString& mediumFolder, const QString& targetFolder);
} // namespace MediumOverlapMessages

// The medium at mediumPath (as SourceDir holds it) against an install folder that may not exist
// yet, hostFolder: the folder that is to hold the files is then its nearest existing ancestor,
// which decides whether it would lie inside the medium. A medium folder that cannot be opened
// overlaps nothing (nothing can be read from it either).
bool Medium_Overlaps_Folder_Path(const QString& mediumPath, const QString& hostFolder);

// The same against an install folder the run has opened, `folder`.
bool Medium_Overlaps_Folder(const QString& mediumPath, int folder);
