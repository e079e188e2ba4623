/*
 * Reads and changes a Wine prefix's registry from three sources: the saved system.reg, an export
 * through a running wineserver, and m_changes, which remembers what this object wrote or removed.
 * A read consults m_changes first and then the view that currentAt picks. Changes are built as
 * .reg text and handed to import, and m_changes is updated only after import succeeds, so a failed
 * call is not remembered as done. Keys arrive with "/" and reach Wine through viewPath, while
 * m_changes holds them in lower case, still with "/".
 */
#include "platform/linux/wine/wine_registry.h"

#include "platform/linux/wine/wine_call.h"
#include "platform/linux/wine/wine_server.h"
#include "platform/program_lookup.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>

QString WineRegistryMessages::cannotWrite(const QString& prefix, const QString& reason) {
    // The two-argument arg() fills both places in one pass, so a "%2" inside the prefix path is
    // not taken for a placeholder.
    return QCoreApplication::translate("WineRegistry", "無法寫入 Wine 的登錄資料（%1）：%2")
        .arg(prefix, reason);
}

QString WineRegistryMessages::noRegistry() {
    return QCoreApplication::translate("WineRegistry", "這個 Wine 資料夾還沒有登錄檔 system.reg");
}

namespace {
const QString RegFileName = QStringLiteral("orvek-record.reg");
const QString ExportFileName = QStringLiteral("orvek-export.reg");

// The name Wine gives a host path whatever its drives lead to, so that no missing or odd drive
// mapping sends a file elsewhere in the prefix.
QString unixWindowsPath(const QString& hostPath) {
    return QStringLiteral("\\\\?\\unix") + QString(hostPath).replace('/', '\\');
}

QString quoted(const QString& text) {
    QString escaped = text;
    // Backslashes go first: done second, this would double the backslash that the next line puts
    // before each quote. C:\A becomes "C:\\A".
    escaped.replace('\\', QLatin1String("\\\\"));
    escaped.replace('"', QLatin1String("\\\""));
    return '"' + escaped + '"';
}

// A line break cannot stand inside a quoted .reg string; such text goes as the bytes of a
// REG_SZ instead.
QString regData(const QString& text) {
    const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) { return c < ' '; });
    if (plain)
        return quoted(text);
    // Each UTF-16 unit is written low byte first, and a closing NUL is added as REG_SZ data has
    // one: "A" and a line feed give hex(1):41,00,0a,00,00,00.
    QStringList bytes;
    for (const QChar c : text + QChar(0))
        bytes << QString::asprintf("%02x,%02x", c.unicode() & 0xff, c.unicode() >> 8);
    return "hex(1):" + bytes.join(',');
}

// A host path as Wine maps it; a drive-letter text, or any text that is no path, as it is.
QString storedText(const Registry::Entry& entry, const DriveMap& drives) {
    return entry.isPath && entry.text.startsWith('/') ? drives.toWindows(entry.text) : entry.text;
}
} // namespace

// m_file is built from the member m_prefix, as the parameter has been moved from by then. This
// relies on m_prefix being declared before m_file in the class.
WineRegistry::WineRegistry(QString prefix, ProcessRunner& runner, int timeLimitMs)
    : m_prefix(std::move(prefix)), m_runner(runner), m_timeLimitMs(timeLimitMs),
      m_file(m_prefix + "/system.reg") {}

bool WineRegistry::usable() const {
    return !Find_Program_On_Absolute_Path(QStringLiteral("wine"), qEnvironmentVariable("PATH"))
                .isEmpty() &&
           m_file.exists();
}

// Empty parts are dropped, so "Software/A//B" gives Software\Wow6432Node\A\B in a 64-bit prefix
// and Software\A\B in a 32-bit one. Keys outside Software, such as "System/A", get no extra part.
QString WineRegistry::viewPath(const QString& key, bool is64Bit) const {
    QStringList parts = key.split('/', Qt::SkipEmptyParts);
    if (is64Bit && !parts.isEmpty() && parts[0].compare("Software", Qt::CaseInsensitive) == 0)
        parts.insert(1, QStringLiteral("Wow6432Node"));
    return parts.join('\\');
}

// Own changes win over the registry text, since system.reg may be read as a fallback while it
// still lags behind them. Within a key, written values are looked up before the removed flag: a
// key removed and then written again has both, and its other names must still read as missing.
Registry::Value WineRegistry::readString(const QString& key, const QString& name) const {
    const QString lowerKey = key.toLower();
    const auto own = m_changes.constFind(lowerKey);
    if (own != m_changes.constEnd()) {
        const auto value = own->values.constFind(name.toLower());
        if (value != own->values.constEnd())
            return {ReadStatus::Found, *value};
        if (own->removed)
            return {};
    }
    // A removed key takes everything below it along. The added "/" keeps a removed "software/a"
    // from covering "software/ab".
    for (auto it = m_changes.constBegin(); it != m_changes.constEnd(); ++it) {
        if (it->removed && lowerKey.startsWith(it.key() + '/'))
            return {};
    }
    // The view comes from m_file even when an export is read, because an export does not tell the
    // prefix's architecture.
    const QString path = viewPath(key, m_file.is64Bit());
    return currentAt(path).readString(path, name);
}

WineRegistryFile WineRegistry::currentAt(const QString& path) const {
    if (!Wine_Server_Running(m_prefix))
        return m_file;
    // The folder and the export in it are deleted when this function returns, so the text is read
    // into memory before that.
    QTemporaryDir folder;
    if (!folder.isValid())
        return m_file;
    const ProcessRunner::Result result = Run_Wine_Call(
        m_runner, wineRequest({"reg", "export", "HKEY_LOCAL_MACHINE\\" + path,
                               unixWindowsPath(folder.filePath(ExportFileName)), "/y"},
                              folder.path()));
    // reg export fails with status 1 when the key is not there.
    if (result.outcome == ProcessRunner::Outcome::ExitedWithError && result.exitCode == 1 &&
        !Wine_Failed_To_Start(result))
        return WineRegistryFile::fromExport(QString());
    QFile file(folder.filePath(ExportFileName));
    // A timeout, a crash or an unreadable export falls back to system.reg; an empty result here
    // would report a record as missing that may well be there.
    if (!result.succeeded() || !file.open(QIODevice::ReadOnly))
        return m_file;
    QStringDecoder decoder(QStringConverter::Utf16LE);
    const QString text = decoder(file.readAll());
    return decoder.hasError() ? m_file : WineRegistryFile::fromExport(text);
}

ProcessRunner::Request WineRegistry::wineRequest(const QStringList& arguments,
                                                 const QString& workingDir) const {
    ProcessRunner::Request request;
    request.program = QStringLiteral("wine");
    request.arguments = arguments;
    request.workingDir = workingDir;
    request.environment = {{"WINEPREFIX", m_prefix},
                           {"WINEDLLOVERRIDES", "winemenubuilder.exe=d"},
                           {"WINEDEBUG", WineDebugQuiet}};
    request.timeLimitMs = m_timeLimitMs;
    return request;
}

bool WineRegistry::writeStrings(const QList<Entry>& entries, QString* error) {
    const bool is64Bit = m_file.is64Bit();
    const DriveMap drives(m_prefix);
    QString text;
    QString section;
    for (const Entry& entry : entries) {
        const QString path = viewPath(entry.key, is64Bit);
        // A heading is written only when the key changes, and the first entry gets one because
        // section starts empty. Entries that return to an earlier key repeat its heading, which
        // keeps the given order.
        if (path != section) {
            text += "\r\n[HKEY_LOCAL_MACHINE\\" + path + "]\r\n";
            section = path;
        }
        text += quoted(entry.name) + '=' + regData(storedText(entry, drives)) + "\r\n";
    }
    if (!import(text, error))
        return false;
    // The text as stored is noted, so a host path reads back as its Windows path. The removed flag
    // is left alone: values an earlier removal deleted must not reappear from an old system.reg.
    for (const Entry& entry : entries)
        m_changes[entry.key.toLower()].values[entry.name.toLower()] = storedText(entry, drives);
    return true;
}

bool WineRegistry::removeKeys(const QStringList& keys, QString* error) {
    const bool is64Bit = m_file.is64Bit();
    QString text;
    // The minus sign after the bracket deletes the key with its values and subkeys.
    for (const QString& key : keys)
        text += "\r\n[-HKEY_LOCAL_MACHINE\\" + viewPath(key, is64Bit) + "]\r\n";
    if (!import(text, error))
        return false;
    noteRemoved(keys);
    return true;
}

// Notes held for the key and below it are dropped before the key is marked, or values written
// earlier would still be found by readString. Removing "software/a" thus also erases the entry of
// "software/a/b", which the mark on its parent now covers.
void WineRegistry::noteRemoved(const QStringList& keys) {
    for (const QString& key : keys) {
        const QString lowerKey = key.toLower();
        for (auto it = m_changes.begin(); it != m_changes.end();) {
            if (it.key() == lowerKey || it.key().startsWith(lowerKey + '/'))
                it = m_changes.erase(it);
            else
                ++it;
        }
        m_changes[lowerKey].removed = true;
    }
}

bool WineRegistry::holdsAnything(const QString& key, bool is64Bit,
                                 const WineRegistryFile& now) const {
    const QString lowerKey = key.toLower();
    QStringList gone; // removed by this process, as the file names them
    // Removed keys from anywhere in the registry are gathered, not just those below this key,
    // since a removed parent hides the key as well. Values written here settle the question at
    // once.
    for (auto it = m_changes.constBegin(); it != m_changes.constEnd(); ++it) {
        const bool within = it.key() == lowerKey || it.key().startsWith(lowerKey + '/');
        if (within && !it->values.isEmpty())
            return true;
        if (it->removed)
            gone << viewPath(it.key(), is64Bit);
    }
    const QString path = viewPath(key, is64Bit);
    const auto isGone = [&](const QString& section) {
        return std::any_of(gone.begin(), gone.end(), [&](const QString& removed) {
            return section.compare(removed, Qt::CaseInsensitive) == 0 ||
                   section.startsWith(removed + '\\', Qt::CaseInsensitive);
        });
    };
    for (const WineRegistryFile::Section& section : now.sectionsWithin(path)) {
        if (isGone(section.path))
            continue;
        // A section below the key counts as a subkey even without values; the key's own section
        // counts only if it has some.
        const bool itself = section.path.compare(path, Qt::CaseInsensitive) == 0;
        if (!itself || section.hasValues)
            return true;
    }
    return false;
}

bool WineRegistry::removeKeyIfEmpty(const QString& key, QString* error) {
    const bool is64Bit = m_file.is64Bit();
    const QString path = viewPath(key, is64Bit);
    const auto own = m_changes.constFind(key.toLower());
    if (own != m_changes.constEnd() && own->removed)
        return true;
    const WineRegistryFile now = currentAt(path);
    if (holdsAnything(key, is64Bit, now))
        return true;
    // With "Software/A/B" removed here, a missing section for "Software/A" is no proof that the
    // key is gone, so the delete is still sent. Deleting an absent key is no failure.
    const bool removedBelow =
        std::any_of(m_changes.keyBegin(), m_changes.keyEnd(), [&](const QString& changed) {
            return changed.startsWith(key.toLower() + '/');
        });
    // Not there now, and nothing of it removed here: the key is not there.
    if (now.sectionsWithin(path).isEmpty() && !removedBelow)
        return true;
    return removeKeys({key}, error);
}

bool WineRegistry::keptInStandIn(const QString&) const {
    return false;
}

bool WineRegistry::import(const QString& regText, QString* error) {
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = WineRegistryMessages::cannotWrite(m_prefix, reason);
        return false;
    };
    // Never a Wine call into a prefix without a registry: it would make a new prefix.
    if (!m_file.exists())
        return fail(WineRegistryMessages::noRegistry());
    // Lives until this function returns, so the file is there for the whole Wine call and is
    // deleted afterwards.
    QTemporaryDir folder;
    QFile file(folder.filePath(RegFileName));
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray bytes =
        encoder(QStringLiteral("Windows Registry Editor Version 5.00\r\n") + regText);
    // The folder is checked before the file is opened. Comparing the written size and flushing
    // catch a full disk here, before Wine could import a cut-off file.
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size() || !file.flush())
        return fail(file.errorString());
    // Closed before Wine opens the file by its own path.
    file.close();

    const ProcessRunner::Result result = Run_Wine_Call(
        m_runner, wineRequest({"reg", "import", unixWindowsPath(folder.filePath(RegFileName))},
                              folder.path()));
    // fail returns false, so the message is set and false returned in one expression.
    return result.succeeded() || fail(result.message);
}
