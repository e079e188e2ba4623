/*
 * Turns the text of a CUE sheet into the file, byte offset and sector layout of its first data
 * track. Read_Cue_Sheet goes through the lines once, collecting the FILE lines and the tracks that
 * refer to them, and picks and tests the data track only after the last line. A line it cannot
 * parse is therefore reported ahead of a problem with the track. Its failures leave through refuse
 * with a sentence from CueSheetMessages.
 */
#include "install/medium/cue_sheet.h"

#include "platform/file_lookup.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>

namespace {

// No sheet comes near this; a larger file is no sheet, and is not read whole.
constexpr qint64 LargestSheet = 256 * 1024;

// Sectors lie frameSize bytes apart, and the data of each begins dataOffset bytes into it: in
// MODE1/2352, sector 2 of a track has its data at 2 * 2352 + 16 = 4720 bytes from the track's
// start.
struct Mode {
    const char* name;
    qint64 frameSize;
    qint64 dataOffset; // -1: a mode whose sectors are not read
};

// Every track mode of the format, with the bytes one of its sectors takes in the file.
constexpr Mode Modes[] = {
    {"AUDIO", 2352, -1},      {"CDG", 2448, -1},        {"MODE1/2048", 2048, 0},
    {"MODE1/2352", 2352, 16}, {"MODE2/2352", 2352, 24}, {"MODE2/2336", 2336, -1},
    {"CDI/2336", 2336, -1},   {"CDI/2352", 2352, -1},
};

// Null for an unknown mode, which is no error yet: Read_Cue_Sheet refuses it only when that track
// is the first one that is not audio.
const Mode* modeNamed(const QByteArray& name) {
    for (const Mode& mode : Modes) {
        if (name.compare(mode.name, Qt::CaseInsensitive) == 0)
            return &mode;
    }
    return nullptr;
}

// An unknown mode counts as not audio, so the search for the data track stops there and reports it
// instead of skipping it.
bool isAudio(const Mode* mode) {
    return mode && (qstrcmp(mode->name, "AUDIO") == 0 || qstrcmp(mode->name, "CDG") == 0);
}

// The commands that say nothing of where a track lies in its file.
bool passedOver(const QByteArray& keyword) {
    // Compared exactly, so the keyword must already be in upper case.
    static const QList<QByteArray> commands{"REM",     "TITLE",      "PERFORMER", "SONGWRITER",
                                            "CATALOG", "CDTEXTFILE", "FLAGS",     "ISRC",
                                            "PREGAP",  "POSTGAP"};
    return commands.contains(keyword);
}

struct Line {
    int number = 0;
    QByteArray text;
};

struct FileLine {
    Line line;
    QByteArray name;
    QByteArray type;
};

struct Track {
    Line line;
    int file = -1; // index into the FILE lines
    QByteArray modeName;
    // Points into Modes; null when the name is not listed there.
    const Mode* mode = nullptr;
    qint64 index01 = -1; // in frames from the start of its file
};

// `FILE "name with blanks" TYPE` or `FILE name TYPE`.
std::optional<FileLine> fileLine(const Line& line, const QByteArray& rest) {
    FileLine file{line, {}, {}};
    QByteArray after;
    if (rest.startsWith('"')) {
        // For "my disc.bin" BINARY the closing quote is at 12, so the name is the 11 bytes from 1
        // on.
        const qsizetype close = rest.indexOf('"', 1);
        if (close < 0)
            return std::nullopt;
        file.name = rest.mid(1, close - 1);
        after = rest.mid(close + 1).trimmed();
    } else {
        const QList<QByteArray> parts = rest.simplified().split(' ');
        file.name = parts.value(0);
        after = parts.mid(1).join(' ');
    }
    // Exactly one word may be left as the type. An unquoted name with a blank, as in my disc.bin
    // BINARY, leaves two and is refused.
    if (file.name.isEmpty() || after.isEmpty() || after.contains(' '))
        return std::nullopt;
    file.type = after.toUpper();
    return file;
}

// "mm:ss:ff" in frames (75 a second); -1 when malformed.
qint64 frames(const QByteArray& time) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,3}):(\\d\\d):(\\d\\d)$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(time));
    if (!match.hasMatch())
        return -1;
    const int seconds = match.captured(2).toInt();
    const int frame = match.captured(3).toInt();
    if (seconds >= 60 || frame >= 75)
        return -1;
    // 03:10:20 gives (3 * 60 + 10) * 75 + 20 = 14270.
    return (qint64(match.captured(1).toInt()) * 60 + seconds) * 75 + frame;
}

// The host path of a FILE name, each part found regardless of letter case below the sheet's
// folder; empty when the name leaves it.
QString resolve(const QString& folder, const QByteArray& name) {
    // Backslashes are replaced before the tests below, so that a leading "\" or a "..\" is caught
    // like its "/" form.
    const QString path = QFile::decodeName(name).replace('\\', '/');
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
    if (path.startsWith('/') || driveLetter.match(path).hasMatch())
        return {};
    QString at = folder;
    for (const QString& part : path.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        // Refused wherever it stands, even in a/../b.bin, which would end up inside the folder
        // again.
        if (part == "..")
            return {};
        at = Find_Entry_Ignoring_Case(at, part);
    }
    return at;
}

// Writes through error untested, so it must not be null; DiscImage::open puts a local string in
// place of a null one.
std::optional<CueDataTrack> refuse(QString* error, const QString& text) {
    *error = text;
    return std::nullopt;
}

} // namespace

namespace {
// Sentences in the window's Chinese, which the command line shows in English under a locale that
// is not Chinese (translations/orvek-setup_en.ts); the window never loads that translation.
struct Words {
    // The context the translations are looked up under; renaming it here alone would lose them.
    Q_DECLARE_TR_FUNCTIONS(CueSheet)
};
} // namespace

QString CueSheetMessages::unreadable() {
    return Words::tr("無法讀取這個 CUE 檔。");
}

QString CueSheetMessages::noDataTrack() {
    return Words::tr("CUE 檔中沒有資料軌。");
}

// Not a whole sentence by itself, unlike the two above: atLine puts it after the quoted line.
QString CueSheetMessages::notUnderstood() {
    return Words::tr("無法解讀。");
}

QString CueSheetMessages::noFileBefore() {
    return Words::tr("之前沒有 FILE 行。");
}

QString CueSheetMessages::leavesFolder() {
    return Words::tr("所指的檔案不在 CUE 檔所在的目錄內。");
}

QString CueSheetMessages::notBinary() {
    return Words::tr("所指的檔案不是 BINARY 格式，不能存放資料軌。");
}

QString CueSheetMessages::noIndex01() {
    return Words::tr("的資料軌沒有 INDEX 01。");
}

QString CueSheetMessages::mixedSectors() {
    return Words::tr("的資料軌之前，同一個檔案中有磁區大小不同的軌道，無法算出資料軌的位置。");
}

QString CueSheetMessages::atLine(int number, const QByteArray& text, const QString& problem) {
    // The sheet's text is filled in last and problem is joined on afterwards, so a "%1" within
    // either stays as it is.
    return Words::tr("CUE 檔第 %1 行「%2」").arg(number).arg(QString::fromUtf8(text)) + problem;
}

QString CueSheetMessages::missingFile(const QString& name) {
    return Words::tr("所指的檔案 %1 不存在。").arg(name);
}

// The sentence lists the modes that have a dataOffset in Modes; change the two together.
QString CueSheetMessages::unsupportedMode(const QByteArray& mode) {
    return Words::tr("的軌道格式 %1 無法讀取（可讀取 MODE1/2048、MODE1/2352、MODE2/2352）。")
        .arg(QString::fromUtf8(mode));
}

std::optional<CueDataTrack> Read_Cue_Sheet(const QString& path, QString* error) {
    using namespace CueSheetMessages;
    QFile sheet(path);
    if (!sheet.open(QIODevice::ReadOnly) || sheet.size() > LargestSheet)
        return refuse(error, unreadable());
    // Asks for one byte above the limit, so a file that holds more than size() told is still
    // noticed.
    QByteArray contents = sheet.read(LargestSheet + 1);
    if (contents.size() > LargestSheet)
        return refuse(error, unreadable());
    if (contents.startsWith("\xEF\xBB\xBF"))
        contents.remove(0, 3);

    QList<FileLine> files;
    QList<Track> tracks;
    const QList<QByteArray> lines = contents.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Blank lines are counted too, so the number matches what an editor shows; trimming also
        // drops the "\r" of a CRLF ending.
        const Line line{int(i + 1), lines[i].trimmed()};
        if (line.text.isEmpty())
            continue;
        const qsizetype blank = line.text.indexOf(' ');
        const QByteArray keyword = line.text.left(blank < 0 ? line.text.size() : blank).toUpper();
        const QByteArray rest = blank < 0 ? QByteArray() : line.text.mid(blank + 1).trimmed();
        const QList<QByteArray> words = rest.simplified().split(' ');
        const auto refuseLine = [&] {
            return refuse(error, atLine(line.number, line.text, notUnderstood()));
        };
        if (keyword == "FILE") {
            const std::optional<FileLine> file = fileLine(line, rest);
            if (!file)
                return refuseLine();
            files << *file;
        } else if (keyword == "TRACK") {
            if (words.size() != 2)
                return refuseLine();
            if (files.isEmpty())
                return refuse(error, atLine(line.number, line.text, noFileBefore()));
            // Belongs to the latest FILE line, held by index because files may move its elements
            // as it grows.
            tracks << Track{line, int(files.size() - 1), words[1], modeNamed(words[1]), -1};
        } else if (keyword == "INDEX") {
            bool number = false;
            // value() gives an empty word where one is missing, so a short line can be parsed
            // first and refused below.
            const int index = words.value(0).toInt(&number);
            const qint64 at = frames(words.value(1));
            if (words.size() != 2 || !number || at < 0 || tracks.isEmpty())
                return refuseLine();
            // Only the first INDEX 01 of the latest track counts; other numbers, such as 00, must
            // be well formed but are not kept.
            if (index == 1 && tracks.last().index01 < 0)
                tracks.last().index01 = at;
        } else if (!passedOver(keyword)) {
            return refuseLine();
        }
    }

    const auto data = std::find_if(tracks.begin(), tracks.end(),
                                   [](const Track& track) { return !isAudio(track.mode); });
    if (data == tracks.end())
        return refuse(error, noDataTrack());
    const Line& at = data->line;
    if (!data->mode || data->mode->dataOffset < 0)
        return refuse(error, atLine(at.number, at.text, unsupportedMode(data->modeName)));
    if (data->index01 < 0)
        return refuse(error, atLine(at.number, at.text, noIndex01()));
    // The offset is frames times the sector size only when every sector before it in the
    // file has that size.
    for (auto track = tracks.begin(); track != data; ++track) {
        // track->mode cannot be null here, since isAudio accepted every track before data. AUDIO
        // ahead of MODE1/2352 passes with 2352 bytes each; ahead of MODE1/2048 in the same file it
        // is refused.
        if (track->file == data->file && track->mode->frameSize != data->mode->frameSize)
            return refuse(error, atLine(at.number, at.text, mixedSectors()));
    }
    const FileLine& file = files[data->file];
    if (file.type != "BINARY")
        return refuse(error, atLine(file.line.number, file.line.text, notBinary()));
    const QString host = resolve(QFileInfo(path).absolutePath(), file.name);
    if (host.isEmpty())
        return refuse(error, atLine(file.line.number, file.line.text, leavesFolder()));
    // Also turns down a folder, which is what resolve returns for a name such as ".".
    if (!QFileInfo(host).isFile())
        return refuse(error, atLine(file.line.number, file.line.text,
                                    missingFile(QFile::decodeName(file.name))));
    // With INDEX 01 at 00:02:00 in MODE1/2352 the track begins at 150 * 2352 = 352800 bytes.
    return CueDataTrack{
        host,
        {data->index01 * data->mode->frameSize, data->mode->frameSize, data->mode->dataOffset}};
}
