#pragma once

#include "platform/folder_identity.h"
#include "platform/staged_writes.h"
#include "platform/written_files.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// What one install wrote, so that a removal takes away exactly that and a verification checks
// it: the install folder as recorded and as resolved once at the start of the install, its
// identity as the install opened it and the id of the mark the install wrote into it
// (Mark_Install_Folder), every folder the install made, and every file it wrote with the size
// and XXH3-128 hash of the bytes written.
struct InstallLog {
    struct File {
        // Relative to hostFolder, "/"-separated ("Musics/001.mid"), for a file inside the
        // install folder; absolute for one outside it (a menu entry, an icon).
        QString path;
        qint64 size = 0;
        QByteArray hash; // 32 lower-case hex digits (ContentHash::hex)
    };
    struct Folder {
        QString path; // absolute host path
        FolderIdentity identity;
    };
    // A listed file the medium could not give: the install went on without it.
    struct Missing {
        QString path;   // relative to hostFolder, "/"-separated, as File::path
        QString reason; // the sentence the user was shown for it
    };
    // The disc image the install was made from, so that the same disc can be found and served
    // again later (DiscImage::Volume).
    struct Image {
        QString path; // absolute host path of the image file (the ISO, or the CUE sheet)
        QString label;
        QByteArray created;
        qint64 bytes = 0;
    };

    QString folderText;      // the install folder as recorded (RootDir)
    QString hostFolder;      // the absolute host folder it was resolved to, without "." or ".."
    FolderIdentity identity; // of hostFolder, as the install opened it
    QList<Folder> folders;   // made by the install, parents before their children
    QList<File> files;       // in the order written
    QList<Missing> missing;  // listed but not installed, in the order met; none once repaired
    std::optional<Image> image = {}; // nothing for an install from a folder
    // The id in the install folder's mark, 32 lower-case hex digits; empty in a log written
    // before folders were marked.
    QByteArray folderMark = {};

    // Adds the file, or replaces the entry of the same path (a file written again); a missing
    // entry of that path is dropped, since the file is there now.
    void addFile(const File& file);
    // Adds the missing file, or replaces the entry of the same path.
    void addMissing(const Missing& missing);
    // Adds the folder unless one of the same path is logged already.
    void addFolder(const Folder& folder);
    // The absolute host path of a logged file.
    QString hostPath(const File& file) const;
    // Where a logged path lies below hostFolder ("Musics/001.mid"): a relative path as it is, an
    // absolute one that is hostFolder or lies below it without it ("" for hostFolder itself);
    // nothing for an absolute path elsewhere.
    std::optional<QString> relativeToFolder(const QString& path) const;
};

// True for 32 lower-case hex digits, as a logged hash and a folder mark's id are written.
bool Is_Logged_Hex(const QByteArray& text);

// The sentences a log is refused with.
namespace InstallLogMessages {
QString outsidePlaces(const QString& logPath, const QString& path);
QString notOwned(const QString& logPath);
} // namespace InstallLogMessages

// Where the log of this user's install lives: $XDG_STATE_HOME/orvek-setup/install-log.json
// ($XDG_STATE_HOME taken only when absolute; default ~/.local/state).
QString Install_Log_Default_Path();

// Replaces the log at path with `log`, atomically (temporary file, flushed, renamed, folder
// flushed), making its folder when missing. False when any step fails: before the rename the
// earlier log, if any, is as it was; when only the folder's flush fails, the new log is in place
// but may not survive a crash.
bool Write_Install_Log(const QString& path, const InstallLog& log);

struct InstallLogRead {
    enum class Status {
        Found,
        Missing,    // no log: nothing installed, or an install made before logs were kept
        Unreadable, // a log that cannot be read or is not one we wrote; `error` says why
    };
    Status status = Status::Missing;
    InstallLog log;
    QString error;
};

// Reads the log at path. A log is refused (Unreadable) unless every field is present and sound:
// absolute host paths, relative file paths without "." or ".." components, hashes of 32 hex
// digits, sizes not negative, a folder mark of 32 hex digits when there is one, missing files
// with relative paths, an image with an absolute path. It is refused
// too when the log or its folder belongs to another user than the one running (a run as root
// with a user's environment would otherwise act on what that user wrote into it:
// InstallLogMessages::notOwned), and when it names a file or a folder made outside the places an
// install writes to (Install_Log_Places, First_Path_Outside: InstallLogMessages::outsidePlaces
// names the first), so that nothing a log names elsewhere is ever checked or removed.
InstallLogRead Read_Install_Log(const QString& path);

// Adds what was written after the copy (the key file, the menu's files and icons) to the log at
// logPath and stages the log in batch, after those files, so that its commit puts the log in
// place with them, never before them: each file with the size and hash of its bytes, each
// folder made. A file directly in the install folder (its folder has the logged identity) is
// logged by its name, any other by its absolute path. With no log at logPath to add to, or
// nothing written: true, nothing staged. False when the log cannot be read or staged; it stays
// as it was.
bool Stage_Install_Log_Additions(const QString& logPath, const WrittenFiles& written,
                                 StagedWrites& batch);

// Removes the log at path and, when that leaves it empty, its folder. True when no log is left.
bool Remove_Install_Log(const QString& path);
