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
inline const QString Unreadable = QStringLiteral("無法讀取這個 CUE 檔。");
inline const QString NoDataTrack = QStringLiteral("CUE 檔中沒有資料軌。");
// "CUE 檔第 <number> 行「<text>」" followed by what is wrong with it.
QString atLine(int number, const QByteArray& text, const QString& problem);
inline const QString NotUnderstood = QStringLiteral("無法解讀。");
inline const QString NoFileBefore = QStringLiteral("之前沒有 FILE 行。");
inline const QString LeavesFolder = QStringLiteral("所指的檔案不在 CUE 檔所在的目錄內。");
QString missingFile(const QString& name);
inline const QString NotBinary = QStringLiteral("所指的檔案不是 BINARY 格式，不能存放資料軌。");
QString unsupportedMode(const QByteArray& mode);
inline const QString NoIndex01 = QStringLiteral("的資料軌沒有 INDEX 01。");
inline const QString MixedSectors =
    QStringLiteral("的資料軌之前，同一個檔案中有磁區大小不同的軌道，無法算出資料軌的位置。");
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
