/*
 * Turns the record of an install into JSON text and back, and amends it when files are added
 * later. Writing runs from toJson through a StagedWrites batch, which Write_Install_Log commits
 * itself and Stage_Install_Log_Additions leaves to its caller. Reading checks in a fixed order:
 * ownership, JSON syntax, the soundness of the fields in fromJson, then the places the paths lie
 * in. A log that fails a step comes back as Unreadable without its contents. What toJson writes
 * and what fromJson accepts must change together, or logs already on disk stop being readable.
 */
#include "install/log/install_log.h"

#include "install/log/content_hash.h"
#include "install/log/log_places.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Any other number makes fromJson refuse the log, and so does none at all, since a missing value
// reads as 0.
constexpr int LogVersion = 1;
// 128 bits at four bits a digit: 128 / 4 = 32.
constexpr qsizetype HashDigits = 32;

QString unreadable(const QString& path, const QString& why) {
    // Both values go into one arg call, so a path that itself holds "%2" is not filled in a second
    // time.
    return QCoreApplication::translate("InstallLog", "安裝紀錄檔 %1 無法讀取：%2").arg(path, why);
}

// Device and inode as decimal text: JSON numbers are doubles, which cannot hold every 64-bit
// value exactly.
QJsonObject identityObject(const FolderIdentity& identity) {
    return {{"device", QString::number(identity.device)},
            {"inode", QString::number(identity.inode)}};
}

// Takes the numbers only as text: the JSON string "2049" is read, while the JSON number 2049 gives
// an empty string, which does not convert, and so no identity.
std::optional<FolderIdentity> identityFrom(const QJsonObject& object) {
    bool deviceOk = false, inodeOk = false;
    const FolderIdentity identity{object.value("device").toString().toULongLong(&deviceOk),
                                  object.value("inode").toString().toULongLong(&inodeOk)};
    if (!deviceOk || !inodeOk)
        return std::nullopt;
    return identity;
}

// A relative path that names something below its folder: no empty, "." or ".." component.
bool isPlainRelative(const QString& path) {
    if (path.isEmpty() || path.startsWith('/'))
        return false;
    // split keeps empty parts, so "a//b" and "a/" are refused here just as "a/../b" is.
    for (const QString& part : path.split('/')) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

// An absolute path without empty, "." or ".." components, as the install resolved its paths.
bool isPlainAbsolute(const QString& path) {
    // "/" is let through by itself, because nothing would be left of it for isPlainRelative.
    // "/opt/game" is checked as "opt/game"; "//opt" leaves "/opt", which is refused.
    return path == QLatin1String("/") || (path.startsWith('/') && isPlainRelative(path.mid(1)));
}

// Whoever else owns the log or its folder could have written into it what this user's run
// would then check and remove.
bool ownedByThisUser(int log, const QString& folder) {
    struct stat logStatus, folderStatus;
    // The log is asked through its descriptor, so the owner found is that of the very file about
    // to be read, even if the name has come to stand for another file since it was opened.
    return ::fstat(log, &logStatus) == 0 &&
           ::stat(QFile::encodeName(folder).constData(), &folderStatus) == 0 &&
           logStatus.st_uid == ::geteuid() && folderStatus.st_uid == ::geteuid();
}

QJsonObject toJson(const InstallLog& log) {
    QJsonArray folders;
    for (const InstallLog::Folder& folder : log.folders) {
        QJsonObject object = identityObject(folder.identity);
        object.insert("path", folder.path);
        folders.append(object);
    }
    QJsonArray files;
    for (const InstallLog::File& file : log.files)
        files.append(QJsonObject{{"path", file.path},
                                 {"size", double(file.size)},
                                 {"xxh3-128", QString::fromLatin1(file.hash)}});
    QJsonObject object = identityObject(log.identity);
    object.insert("version", LogVersion);
    object.insert("folderText", log.folderText);
    object.insert("hostFolder", log.hostFolder);
    object.insert("foldersMade", folders);
    object.insert("files", files);
    // Left out rather than written empty: fromJson takes a log without the key, but refuses one
    // whose mark is there and is not 32 digits.
    if (!log.folderMark.isEmpty())
        object.insert("folderMark", QString::fromLatin1(log.folderMark));
    if (!log.missing.isEmpty()) {
        QJsonArray missing;
        for (const InstallLog::Missing& file : log.missing)
            missing.append(QJsonObject{{"path", file.path}, {"reason", file.reason}});
        object.insert("missing", missing);
    }
    if (log.image)
        object.insert("image", QJsonObject{{"path", log.image->path},
                                           {"label", log.image->label},
                                           {"created", QString::fromLatin1(log.image->created)},
                                           {"bytes", QString::number(log.image->bytes)}});
    return object;
}

// All or nothing: the first unsound entry gives up the whole log, so a caller never works from a
// part of what was installed.
std::optional<InstallLog> fromJson(const QJsonObject& object) {
    InstallLog log;
    const std::optional<FolderIdentity> identity = identityFrom(object);
    log.folderText = object.value("folderText").toString();
    log.hostFolder = object.value("hostFolder").toString();
    // The two lists must be there even when empty, as toJson writes them in any case. A log cut
    // down to a few keys is thus not taken for an install that wrote nothing.
    if (object.value("version").toInt() != LogVersion || !identity || log.folderText.isEmpty() ||
        !isPlainAbsolute(log.hostFolder) || !object.value("foldersMade").isArray() ||
        !object.value("files").isArray())
        return std::nullopt;
    log.identity = *identity;
    log.folderMark = object.value("folderMark").toString().toLatin1();
    // Asking for the key tells a log without a mark, which keeps folderMark empty, from one whose
    // mark is damaged.
    if (object.contains("folderMark") && !Is_Logged_Hex(log.folderMark))
        return std::nullopt;
    for (const QJsonValue& value : object.value("foldersMade").toArray()) {
        const QJsonObject folder = value.toObject();
        const std::optional<FolderIdentity> made = identityFrom(folder);
        const QString path = folder.value("path").toString();
        if (!made || !isPlainAbsolute(path))
            return std::nullopt;
        log.folders.append({path, *made});
    }
    for (const QJsonValue& value : object.value("files").toArray()) {
        const QJsonObject file = value.toObject();
        const QString path = file.value("path").toString();
        // A size that is absent or not a number becomes -1 and falls to the test for negative
        // sizes below.
        const double size = file.value("size").toDouble(-1);
        const QByteArray hash = file.value("xxh3-128").toString().toLatin1();
        // The trip through qint64 and back refuses fractions: 10.5 becomes 10, which no longer
        // equals it.
        if (!(isPlainRelative(path) || isPlainAbsolute(path)) || size < 0 ||
            size != double(qint64(size)) || !Is_Logged_Hex(hash))
            return std::nullopt;
        log.files.append({path, qint64(size), hash});
    }
    // An absent key reads as an empty array, which is how toJson records that no file was missing.
    for (const QJsonValue& value : object.value("missing").toArray()) {
        const QJsonObject file = value.toObject();
        const QString path = file.value("path").toString();
        if (!isPlainRelative(path))
            return std::nullopt;
        log.missing.append({path, file.value("reason").toString()});
    }
    if (object.contains("image")) {
        const QJsonObject image = object.value("image").toObject();
        bool bytesOk = false;
        const InstallLog::Image read{image.value("path").toString(),
                                     image.value("label").toString(),
                                     image.value("created").toString().toLatin1(),
                                     image.value("bytes").toString().toLongLong(&bytesOk)};
        // The label and the creation text are taken as they are, even when empty; only the path
        // and the size are held to a rule.
        if (!isPlainAbsolute(read.path) || !bytesOk || read.bytes < 0)
            return std::nullopt;
        log.image = read;
    }
    return log;
}

// The log's text staged in batch, its folder made when missing.
bool stageLog(const QString& path, const InstallLog& log, StagedWrites& batch) {
    // mkpath also succeeds when the folder is there already. The log itself is only staged: it
    // takes its place when the batch is committed.
    return QDir().mkpath(QFileInfo(path).absolutePath()) &&
           batch.stage(path, QJsonDocument(toJson(log)).toJson());
}

} // namespace

void InstallLog::addFile(const File& file) {
    // Paths are compared as text here and below, so a file must be given in the same form each
    // time: "a.txt" and "/opt/game/a.txt" would count as two files.
    missing.erase(std::remove_if(missing.begin(), missing.end(),
                                 [&](const Missing& m) { return m.path == file.path; }),
                  missing.end());
    // Replacing in place keeps one entry for each path and leaves the order of the list as it was.
    for (File& logged : files) {
        if (logged.path == file.path) {
            logged = file;
            return;
        }
    }
    files.append(file);
}

void InstallLog::addMissing(const Missing& file) {
    for (Missing& logged : missing) {
        if (logged.path == file.path) {
            logged = file;
            return;
        }
    }
    missing.append(file);
}

void InstallLog::addFolder(const Folder& folder) {
    // The first entry stays, with its identity, unlike in addFile, where the later one wins.
    const bool logged = std::any_of(folders.begin(), folders.end(),
                                    [&](const Folder& f) { return f.path == folder.path; });
    if (!logged)
        folders.append(folder);
}

QString InstallLog::hostPath(const File& file) const {
    if (file.path.startsWith('/'))
        return file.path;
    // With hostFolder "/" the file "a.txt" becomes "/a.txt", not "//a.txt".
    return hostFolder.endsWith('/') ? hostFolder + file.path : hostFolder + '/' + file.path;
}

std::optional<QString> InstallLog::relativeToFolder(const QString& path) const {
    if (!path.startsWith('/'))
        return path;
    // An empty string inside the optional, which callers must tell from nothing: the path is the
    // folder itself, not one elsewhere.
    if (path == hostFolder)
        return QString();
    // The closing slash keeps neighbours apart: with hostFolder "/opt/game",
    // "/opt/game/Musics/001.mid" gives "Musics/001.mid", while "/opt/game2/a.txt" does not match.
    // Only the text is compared; links are not resolved.
    const QString inside = hostFolder.endsWith('/') ? hostFolder : hostFolder + '/';
    if (path.startsWith(inside))
        return path.mid(inside.size());
    return std::nullopt;
}

// Upper-case digits are refused because hashes are later compared byte by byte with lower-case
// ones.
bool Is_Logged_Hex(const QByteArray& text) {
    return text.size() == HashDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

QString InstallLogMessages::outsidePlaces(const QString& logPath, const QString& path) {
    return QCoreApplication::translate(
               "InstallLog",
               "安裝紀錄檔 %1 列出的 %2 不在安裝程式寫入的地方（安裝目錄、選單和圖示的"
               "資料夾、安裝程式的狀態資料夾），所以不依這份紀錄檢查或移除任何東西。")
        .arg(logPath, path);
}

QString InstallLogMessages::notOwned(const QString& logPath) {
    return QCoreApplication::translate(
               "InstallLog", "安裝紀錄檔 %1 不屬於正在執行安裝程式的使用者，所以不依這份紀錄檢查或"
                             "移除任何東西。")
        .arg(logPath);
}

QString Install_Log_Default_Path() {
    QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset or empty variable is not an absolute path either, so it leads to the default too.
    if (!QDir::isAbsolutePath(stateHome))
        stateHome = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(stateHome) + QStringLiteral("/orvek-setup/install-log.json");
}

bool Write_Install_Log(const QString& path, const InstallLog& log) {
    StagedWrites alone;
    // Nothing is committed when staging failed; an empty result from commit counts as success.
    return stageLog(path, log, alone) && alone.commit().isEmpty();
}

InstallLogRead Read_Install_Log(const QString& path) {
    InstallLogRead read;
    QFile file(path);
    if (!file.exists())
        return read;
    // Set before the first step that can fail, so that each early return below carries it. Only
    // the end of the function turns it into Found.
    read.status = InstallLogRead::Status::Unreadable;
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = unreadable(path, file.errorString());
        return read;
    }
    // Comes before the contents are parsed, so nothing written by another user gets as far as
    // fromJson.
    if (!ownedByThisUser(file.handle(), QFileInfo(path).absolutePath())) {
        read.error = InstallLogMessages::notOwned(path);
        return read;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // readAll returns what it has read so far when the device fails, so the file's own error is
    // looked at first; otherwise a read error would be reported as broken JSON.
    if (file.error() != QFileDevice::NoError) {
        read.error = unreadable(path, file.errorString());
        return read;
    }
    const std::optional<InstallLog> log =
        document.isObject() ? fromJson(document.object()) : std::nullopt;
    if (!log) {
        read.error =
            unreadable(path, document.isObject()
                                 ? QCoreApplication::translate("InstallLog", "內容不完整或不正確")
                                 : parseError.errorString());
        return read;
    }
    // Comes after fromJson because it needs paths already known to be absolute or plainly
    // relative. The log's own folder is among the places, hence the path passed in.
    if (const QString outside = First_Path_Outside(*log, Install_Log_Places(path));
        !outside.isEmpty()) {
        read.error = InstallLogMessages::outsidePlaces(path, outside);
        return read;
    }
    read.status = InstallLogRead::Status::Found;
    read.log = *log;
    return read;
}

bool Stage_Install_Log_Additions(const QString& logPath, const WrittenFiles& written,
                                 StagedWrites& batch) {
    InstallLogRead read = Read_Install_Log(logPath);
    if (read.status == InstallLogRead::Status::Missing)
        return true;
    // Tested before looking at what was written, so an unreadable log is a failure even when there
    // is nothing to add.
    if (read.status != InstallLogRead::Status::Found)
        return false;
    if (written.files.isEmpty() && written.folders.isEmpty())
        return true;
    InstallLog& log = read.log;
    for (const WrittenFiles::File& file : written.files) {
        const QFileInfo info(file.path);
        // The folder is compared by identity, not by name, so a file written through a link to the
        // install folder is still logged by its name alone. A folder without an identity never
        // equals the logged one, and its file gets an absolute path.
        const std::optional<FolderIdentity> folder = Identity_Of_Path(info.absolutePath());
        // Taken from the bytes in memory, since the file may be only staged so far.
        ContentHash hash;
        hash.update(file.bytes.constData(), size_t(file.bytes.size()));
        // cleanPath matters for the next read: isPlainAbsolute refuses a path with "..", "." or a
        // doubled slash, and with it the whole log.
        log.addFile({folder == log.identity ? info.fileName() : QDir::cleanPath(file.path),
                     file.bytes.size(), hash.hex()});
    }
    for (const MadeFolder& made : written.folders)
        log.addFolder({made.path, made.identity});
    return stageLog(logPath, log, batch);
}

bool Remove_Install_Log(const QString& path) {
    // remove also fails when there is no file, so only a log still standing afterwards is a
    // failure; removing twice succeeds twice.
    if (!QFile::remove(path) && QFile::exists(path))
        return false;
    // Only when empty: the folder may hold other state of ours.
    (void)QDir().rmdir(QFileInfo(path).absolutePath());
    return true;
}
