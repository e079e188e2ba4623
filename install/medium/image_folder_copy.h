#pragma once

#include <QString>

// Where a folder taken out of a disc image is put for a program to run from it, per user:
// $XDG_CACHE_HOME/orvek-setup/<name> ($XDG_CACHE_HOME taken only when absolute; default
// ~/.cache). The "orvek-setup" folder is made readable by its owner only.
QString Image_Folder_Copy_Path(const QString& name);

// What the user is told when the copy fails.
namespace ImageFolderMessages {
QString cannotCopy(const QString& name, const QString& target);
} // namespace ImageFolderMessages

// Copies the folder `name` (found regardless of letter case) of the disc image that sourceDir
// (as SourceDir holds it) names, with every file and folder below it, to target, replacing
// what an earlier copy left there. The copy is made beside target under a name of this process
// and renamed over it only once complete, so target never holds a partial copy. Everything
// happens by descriptor inside target's folder, which is opened without following a link at its
// own name, and no link is ever followed: a link at target (or at the name of the partial copy)
// is removed as a link, so the folder it leads to keeps all it holds. False with
// *error set to ImageFolderMessages::cannotCopy when the image, the folder or a file in it
// cannot be read, or a folder or file cannot be written; target is then absent or the earlier
// copy.
bool Copy_Image_Folder(const QString& sourceDir, const QString& name, const QString& target,
                       QString* error);
