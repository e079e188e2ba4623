#pragma once

#include <QString>

// The kinds of disc image a test makes from a medium folder.
enum class ImageKind {
    JolietRockRidge,  // ISO 9660 with Joliet and Rock Ridge names (xorriso)
    PrimaryNamesOnly, // ISO 9660 level 2, neither Joliet nor Rock Ridge: "VOK.EXE;1"
    BinMode1,         // the first kind as a raw MODE1/2352 BIN with its CUE sheet
    BinMode2,         // the same as MODE2/2352 (XA form 1 sectors)
    BinMode1Cooked,   // the first kind as a MODE1/2048 BIN (the ISO's own sectors) with its CUE
    LoneBinMode1,     // BinMode1 without its CUE sheet: the .bin is named
    LoneBinMode2,     // BinMode2 without its CUE sheet
};

// Makes an image of the folder `medium` in the folder `dir` and returns the path a user would
// name: the .iso, the .cue of a BIN, or the .bin alone. Empty on failure, with the tool's output in
// *error.
QString makeDiscImage(const QString& medium, const QString& dir, ImageKind kind, QString* error);
