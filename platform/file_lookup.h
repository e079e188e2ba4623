#pragma once

#include <QString>

// Host path of the entry `name` inside the folder hostDir, matching the name without regard to
// letter case (a medium mounted on Linux often shows "musics/001.mid" for "Musics\001.MID").
// An entry spelled exactly as asked wins; otherwise the first case-insensitive match in name
// order. When nothing matches, or the folder cannot be read, returns hostDir + "/" + name (no "/"
// doubled) so that the caller's own open or create reports the failure. hostDir may end with "/".
QString Find_Entry_Ignoring_Case(const QString& hostDir, const QString& name);
