#pragma once

#include <QString>

// Removes the entry `name` (a plain name, no '/') of the folder open as `folder`, and when it
// is a folder everything below it, without ever following a link: a link is removed as a link
// and what it leads to stays. Works by descriptor from `folder` down, so a folder swapped for a
// link meanwhile is not entered, and never crosses into another file system mounted below the
// name (the mount point stays, and the removal fails). True when the name is gone, also when it
// was not there; false with errno set when anything could not be removed, which may leave part
// of a folder's contents removed.
bool Remove_Tree_At(int folder, const QString& name);
