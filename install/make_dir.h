#pragma once

#include <QString>

// Creates the folder hostPath with every missing parent. True when hostPath is a folder (or a
// link to one) afterwards, whether or not it existed before; false otherwise, for instance
// when a regular file stands in the path or a parent cannot be written.
bool Make_Dir(const QString& hostPath);
