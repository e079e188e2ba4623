#pragma once

#include "install/medium/track_file.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The data track a CUE sheet describes: the file that holds it and where its sectors lie there.
struct CueDataTrack {
    QString file; // host path, in the sheet's folder or below it
    TrackLayout layout;
};

// What the user is told about a sheet that cannot be followed: each sentence names the line.
namespace CueSheetMessages {
QString unreadable();
QString noDataTrack();
// "CUE 檔第 <number> 行「<text>」" followed by what is wrong with it.
QString atLine(int number, const QByteArray& text, const QString& problem);
QString notUnderstood();
QString noFileBefore();
QString leavesFolder();
QString missingFile(const QString& name);
QString notBinary();
QString unsupportedMode(const QByteArray& mode);
QString noIndex01();
QString mixedSectors();
} // namespace CueSheetMessages

// Follows the CUE sheet at path to its first data track, as a drive reading the disc would:
// - `FILE` names the file, quoted or not, relative to the sheet's folder ("\" read as "/"),
//   each part found regardless of letter case as on a mounted disc; an absolute path, a drive
//   letter or ".." leaves that folder and is refused;
// - the first `TRACK` that is not AUDIO or CDG is the data track; MODE1/2048, MODE1/2352 and
//   MODE2/2352 (form 1) are read;
// - its `INDEX 01` is where its sectors begin in the file;
// - REM, TITLE, PERFORMER and the other commands of the format that do not move the track are
//   passed over; any other line is not understood.
// Nothing, with *error set to a CueSheetMessages sentence, when the sheet cannot be followed.
std::optional<CueDataTrack> Read_Cue_Sheet(const QString& path, QString* error);
