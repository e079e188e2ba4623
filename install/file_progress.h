#pragma once

#include <QtGlobal>
#include <functional>

// Told as a routine works through the files of a list: the number done so far and the total,
// once with 0 before the first file and after each one.
using FileProgress = std::function<void(qsizetype done, qsizetype total)>;
