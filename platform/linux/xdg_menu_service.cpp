#include "platform/linux/xdg_menu_service.h"

#include "platform/atomic_file.h"
#include "platform/file_lookup.h"
#include "platform/linux/desktop_entry.h"
#include "platform/linux/progman_macro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

const QString vendor = QStringLiteral("orvek");
const QString uninstallAction = QStringLiteral("uninstall");
const QString gnomeMergedMenus = QStringLiteral("gnome-applications-merged");
const QByteArray gnomeLinkTarget = QByteArrayLiteral("applications-merged");

QString baseDirFromEnvironment(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    return QDir::cleanPath(QDir::isAbsolutePath(value) ? value : QDir::homePath() + fallback);
}

QStringList configDirsFromEnvironment() {
    QStringList dirs;
    for (const QString& dir : qEnvironmentVariable("XDG_CONFIG_DIRS").split(':')) {
        if (QDir::isAbsolutePath(dir))
            dirs << QDir::cleanPath(dir);
    }
    return dirs.isEmpty() ? QStringList{QStringLiteral("/etc/xdg")} : dirs;
}

bool canCreateFileIn(const QString& dir) {
    if (!QDir().mkpath(dir))
        return false;
    QTemporaryFile probe(dir + QStringLiteral("/.orvek-probe-XXXXXX"));
    return probe.open();
}

// The names that stand for one group and item. Install and removal both take them from here,
// so that a removal finds exactly what the install wrote.
QString groupIdOf(const QString& group) {
    return vendor + '-' + Desktop_Id_Part(group);
}
QString itemIdOf(const QString& groupId, const QString& title) {
    return groupId + '-' + Desktop_Id_Part(title);
}
QString directoryFileName(const QString& groupId) {
    return groupId + QStringLiteral(".directory");
}
QString mergeFileName(const QString& groupId) {
    return QStringLiteral("user-") + groupId + QStringLiteral(".menu");
}
QString desktopFileName(const QString& itemId) {
    return itemId + QStringLiteral(".desktop");
}
QString iconFolderName(int size) {
    return QStringLiteral("%1x%1").arg(size);
}

// The name of the entry spelled like `name` in hostDir: the installed files keep the letter
// case of the medium ("VOK.EXE") while the macro names "Vok.exe".
QString entryNameIgnoringCase(const QString& hostDir, const QString& name) {
    return QFileInfo(Find_Entry_Ignoring_Case(hostDir, name)).fileName();
}

// The desktop files the group's submenu includes by name. Only a <Filename> directly inside its
// <Include> counts: one inside an <Exclude> or a <Not> says the opposite. An absent file lists
// none; nothing when the file cannot be read or is not well-formed.
std::optional<QStringList> readIncludedFileNames(const QString& path, const QString& groupId) {
    QFile file(path);
    if (!file.exists())
        return QStringList();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    static const QStringList submenu = {QStringLiteral("Menu"), QStringLiteral("Menu")};
    static const QStringList submenuName = submenu + QStringList{QStringLiteral("Name")};
    static const QStringList included =
        submenu + QStringList{QStringLiteral("Include"), QStringLiteral("Filename")};

    QStringList names;
    QStringList open; // the element names from the root down to the current one
    QString name;
    QStringList files;
    QXmlStreamReader xml(&file);
    while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
        if (xml.isStartElement()) {
            open << xml.name().toString();
            if (open == submenu) {
                name.clear();
                files.clear();
            } else if (open == submenuName || open == included) {
                const QString text = xml.readElementText().trimmed();
                if (open == submenuName)
                    name = text;
                else
                    files << text;
                open.removeLast();
            }
        } else if (xml.isEndElement()) {
            if (open == submenu && name == groupId)
                names += files;
            open.removeLast();
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return names;
}

// Byte for byte what xdg-desktop-menu 1.1.3 writes for one directory file, so that its
// uninstall finds and edits the file.
QByteArray mergeFileText(const QString& groupId, const QStringList& desktopFileNames) {
    QString text =
        QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                       "    \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
                       "<!-- Do not edit manually - generated and managed by xdg-desktop-menu -->\n"
                       "<Menu>\n"
                       "    <Name>Applications</Name>\n"
                       "<Menu>\n");
    text += QStringLiteral("    <Name>%1</Name>\n").arg(groupId.toHtmlEscaped());
    text += QStringLiteral("    <Directory>%1</Directory>\n")
                .arg(directoryFileName(groupId).toHtmlEscaped());
    text += QStringLiteral("    <Include>\n");
    for (const QString& name : desktopFileNames)
        text += QStringLiteral("        <Filename>%1</Filename>\n").arg(name.toHtmlEscaped());
    text += QStringLiteral("    </Include>\n"
                           "</Menu>\n"
                           "</Menu>\n");
    return text.toUtf8();
}

QString parentFolder(const QString& path) {
    return path.left(path.lastIndexOf('/'));
}

QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

namespace XdgMenuMessages {
QString groupHoldsOtherItems(const QString& group) {
    return QStringLiteral("程式集 %1 還有其他項目").arg(group);
}
QString unreadableMenuFile() {
    return QStringLiteral("選單檔無法讀取");
}
QString menuFileNotRewritten() {
    return QStringLiteral("選單檔無法改寫");
}
QString itemNotRemoved(const QString& group) {
    return QStringLiteral("項目未能移除，仍列在程式集 %1 中").arg(group);
}
} // namespace XdgMenuMessages

XdgFolders XdgFolders::fromEnvironment() {
    return {baseDirFromEnvironment("XDG_DATA_HOME", QStringLiteral("/.local/share")),
            baseDirFromEnvironment("XDG_CONFIG_HOME", QStringLiteral("/.config")),
            configDirsFromEnvironment()};
}

XdgMenuService::XdgMenuService(XdgFolders folders, DriveMap drives, const IconConverter& icons,
                               QString setupProgram, QString wineProgram)
    : m_folders(std::move(folders)), m_drives(std::move(drives)), m_icons(icons),
      m_setupProgram(std::move(setupProgram)), m_wineProgram(std::move(wineProgram)) {}

XdgMenuService XdgMenuService::fromEnvironment(const IconConverter& icons, QString setupProgram) {
    return XdgMenuService(XdgFolders::fromEnvironment(), DriveMap::fromEnvironment(), icons,
                          std::move(setupProgram));
}

QString XdgMenuService::applicationsDir() const {
    return m_folders.dataHome + QStringLiteral("/applications");
}

QString XdgMenuService::directoriesDir() const {
    return m_folders.dataHome + QStringLiteral("/desktop-directories");
}

QString XdgMenuService::menusDir() const {
    return m_folders.configHome + QStringLiteral("/menus");
}

QString XdgMenuService::mergedMenusDir() const {
    return menusDir() + QStringLiteral("/applications-merged");
}

QString XdgMenuService::iconThemeDir() const {
    return m_folders.dataHome + QStringLiteral("/icons/hicolor");
}

bool XdgMenuService::connect() {
    m_connected = canCreateFileIn(applicationsDir()) && canCreateFileIn(directoriesDir()) &&
                  canCreateFileIn(mergedMenusDir());
    return m_connected;
}

bool XdgMenuService::execute(const QByteArray& macro) {
    if (!m_connected)
        return false;
    const std::optional<ProgmanCommand> command = Parse_Progman_Macro(macro);
    if (!command)
        return false;
    if (command->name == QLatin1String("CreateGroup"))
        return createGroup(*command);
    if (command->name == QLatin1String("AddItem"))
        return addItem(*command);
    return false;
}

bool XdgMenuService::createGroup(const ProgmanCommand& command) {
    if (command.args.size() != 1 || command.args[0].isEmpty())
        return false;
    const QString name = command.args[0];
    const QString groupId = groupIdOf(name);

    const QString entry = QStringLiteral("[Desktop Entry]\nType=Directory\nName=") +
                          Escape_Desktop_String(name) + '\n';
    if (!Write_File_Atomically(directoriesDir() + '/' + directoryFileName(groupId), entry.toUtf8()))
        return false;

    const std::optional<QStringList> listed =
        readIncludedFileNames(mergedMenusDir() + '/' + mergeFileName(groupId), groupId);
    if (!listed || !writeMergeFile(groupId, *listed))
        return false;
    m_groupId = groupId;
    return true;
}

bool XdgMenuService::addItem(const ProgmanCommand& command) {
    if (!m_groupId || command.args.size() != 9)
        return false;
    const QString& title = command.args[1];
    const std::optional<QString> program = hostFile(command.args[0]);
    const std::optional<QString> iconFile = hostFile(command.args[2]);
    const std::optional<QString> workingDir = m_drives.toHost(command.args[6]);
    if (title.isEmpty() || !program || !iconFile || !workingDir)
        return false;
    const QString itemId = itemIdOf(*m_groupId, title);
    const std::optional<QString> icon = installIcon(*iconFile, itemId);
    if (!icon)
        return false;

    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\n") +
                    QStringLiteral("Name=") + Escape_Desktop_String(title) + '\n' +
                    QStringLiteral("Exec=") + Exec_Value(execArguments(*program)) + '\n' +
                    QStringLiteral("Path=") + Escape_Desktop_String(QDir::cleanPath(*workingDir)) +
                    '\n' + QStringLiteral("Icon=") + Escape_Desktop_String(*icon) + '\n';
    // Wine names a program's windows after its file in lower case; this lets the desktop match
    // them to the entry.
    if (program->endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        entry += QStringLiteral("StartupWMClass=") +
                 Escape_Desktop_String(QFileInfo(*program).fileName().toLower()) + '\n';
    entry += QStringLiteral("Actions=") + uninstallAction + QStringLiteral(";\n\n") +
             QStringLiteral("[Desktop Action ") + uninstallAction + QStringLiteral("]\n") +
             QStringLiteral("Name=移除\n") + QStringLiteral("Exec=") +
             Exec_Value({QStringLiteral("env"),
                         QStringLiteral("WINEPREFIX=") + QDir::cleanPath(m_drives.prefix()),
                         m_setupProgram, QStringLiteral("--uninstall")}) +
             '\n';

    const QString fileName = desktopFileName(itemId);
    if (!Write_File_Atomically(applicationsDir() + '/' + fileName, entry.toUtf8()))
        return false;
    return listInMergeFile(*m_groupId, fileName);
}

std::optional<QString> XdgMenuService::hostFile(const QString& windowsPath) const {
    const qsizetype split = windowsPath.lastIndexOf('\\');
    if (split < 0 || split == windowsPath.size() - 1)
        return std::nullopt;
    const std::optional<QString> folder = m_drives.toHost(windowsPath.left(split));
    if (!folder)
        return std::nullopt;
    const QString hostDir = QDir::cleanPath(*folder);
    const QString name = entryNameIgnoringCase(hostDir, windowsPath.mid(split + 1));
    return hostDir.endsWith('/') ? hostDir + name : hostDir + '/' + name;
}

QStringList XdgMenuService::execArguments(const QString& program) const {
    if (!program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return {program};
    // Always the prefix, wherever the game lies: the desktop's environment may name another
    // prefix or none, and the game must run where its install record is.
    return {QStringLiteral("env"),
            QStringLiteral("WINEPREFIX=") + QDir::cleanPath(m_drives.prefix()), m_wineProgram,
            program};
}

// The theme's name of the icon, or the icon file's own path when it cannot be read as a picture
// (desktops that read .ico files still show it then; the others show their generic icon, and
// the item is made either way, as Program Manager made it). Nothing when a PNG file cannot be
// written; the PNG files of this call are taken away again then.
std::optional<QString> XdgMenuService::installIcon(const QString& iconFile,
                                                   const QString& iconName) const {
    const QMap<int, QByteArray> pngs = m_icons.pngImages(iconFile);
    QStringList written;
    for (auto it = pngs.constBegin(); it != pngs.constEnd(); ++it) {
        const QString folder = iconThemeDir() + '/' + iconFolderName(it.key()) + "/apps";
        const QString path = folder + '/' + iconName + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !Write_File_Atomically(path, it.value())) {
            for (const QString& done : written)
                (void)QFile::remove(done); // best effort: the failure is reported either way
            return std::nullopt;
        }
        written << path;
    }
    // Sizes that an earlier icon of this item had and this one lacks.
    for (const QString& stale : installedIcons(iconName)) {
        if (!written.contains(stale) && !QFile::remove(stale))
            return std::nullopt;
    }
    return pngs.isEmpty() ? iconFile : iconName;
}

bool XdgMenuService::writeMergeFile(const QString& groupId,
                                    const QStringList& desktopFileNames) const {
    return Write_File_Atomically(mergedMenusDir() + '/' + mergeFileName(groupId),
                                 mergeFileText(groupId, desktopFileNames)) &&
           linkGnomeMergeFolder();
}

bool XdgMenuService::listInMergeFile(const QString& groupId, const QString& desktopFileName) const {
    std::optional<QStringList> listed =
        readIncludedFileNames(mergedMenusDir() + '/' + mergeFileName(groupId), groupId);
    if (!listed)
        return false;
    if (listed->contains(desktopFileName))
        return true;
    listed->append(desktopFileName);
    return writeMergeFile(groupId, *listed);
}

// GNOME's menu library reads applications-merged whatever the menu's prefix, but readers that
// follow the older rule (python3-xdg) read <prefix>applications-merged. xdg-desktop-menu links
// the one to the other on systems with GNOME's menu; so do we, and only when nothing is there.
bool XdgMenuService::linkGnomeMergeFolder() const {
    const bool gnomeMenu = std::any_of(
        m_folders.configDirs.begin(), m_folders.configDirs.end(), [](const QString& dir) {
            return QFileInfo::exists(dir + QStringLiteral("/menus/gnome-applications.menu"));
        });
    const QFileInfo link(menusDir() + '/' + gnomeMergedMenus);
    if (!gnomeMenu || link.exists() || link.isSymLink())
        return true;
    return ::symlink(gnomeLinkTarget.constData(), QFile::encodeName(link.filePath()).constData()) ==
               0 ||
           errno == EEXIST;
}

QStringList XdgMenuService::installedIcons(const QString& iconName) const {
    QStringList found;
    const QDir theme(iconThemeDir());
    for (const QString& size : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = theme.filePath(size + QStringLiteral("/apps/") + iconName + ".png");
        if (QFileInfo(path).isFile())
            found << path;
    }
    return found;
}

ShortcutRemoval XdgMenuService::removeShortcuts(const QString& group, const QString& itemTitle) {
    const QString groupId = groupIdOf(group);
    const QString itemId = itemIdOf(groupId, itemTitle);
    ShortcutRemoval report;
    const bool entryGone = removeFile(applicationsDir() + '/' + desktopFileName(itemId), report);
    for (const QString& icon : installedIcons(itemId))
        removeFile(icon, report);
    // An entry that stays must stay in its group too: out of it, it would turn up among the
    // desktop's unsorted programs.
    if (entryGone)
        removeFromGroup(group, groupId, desktopFileName(itemId), report);
    else
        keepGroup(groupId, XdgMenuMessages::itemNotRemoved(group), report);
    return report;
}

void XdgMenuService::removeFromGroup(const QString& group, const QString& groupId,
                                     const QString& desktopFile, ShortcutRemoval& report) const {
    const QString mergePath = mergedMenusDir() + '/' + mergeFileName(groupId);
    std::optional<QStringList> listed = readIncludedFileNames(mergePath, groupId);
    if (!listed) {
        // Another item may be listed there; removing the group could hide it.
        report.failed << ShortcutRemoval::Note{mergePath, XdgMenuMessages::unreadableMenuFile()};
        keepGroup(groupId, XdgMenuMessages::unreadableMenuFile(), report, false);
        return;
    }
    const bool wasListed = listed->removeAll(desktopFile) > 0;
    if (listed->isEmpty()) {
        removeFile(mergePath, report);
        removeFile(directoriesDir() + '/' + directoryFileName(groupId), report);
        return;
    }
    if (wasListed && !writeMergeFile(groupId, *listed)) {
        report.failed << ShortcutRemoval::Note{mergePath, XdgMenuMessages::menuFileNotRewritten()};
        keepGroup(groupId, XdgMenuMessages::groupHoldsOtherItems(group), report, false);
        return;
    }
    keepGroup(groupId, XdgMenuMessages::groupHoldsOtherItems(group), report);
}

void XdgMenuService::keepGroup(const QString& groupId, const QString& reason,
                               ShortcutRemoval& report, bool withMergeFile) const {
    QStringList files{directoriesDir() + '/' + directoryFileName(groupId)};
    if (withMergeFile)
        files.prepend(mergedMenusDir() + '/' + mergeFileName(groupId));
    for (const QString& path : files) {
        if (QFileInfo::exists(path))
            report.kept << ShortcutRemoval::Note{path, reason};
    }
}

bool XdgMenuService::removeFile(const QString& path, ShortcutRemoval& report) const {
    if (::unlink(QFile::encodeName(path).constData()) != 0) {
        if (errno == ENOENT)
            return true;
        report.failed << ShortcutRemoval::Note{path, systemReason()};
        return false;
    }
    report.removed << path;
    const QString folder = parentFolder(path);
    if (folder.startsWith(m_folders.configHome + '/')) {
        removeEmptyFolders(folder, menusDir(), report);
        if (!QFileInfo::exists(mergedMenusDir()))
            removeDanglingGnomeLink(report);
        removeEmptyFolders(menusDir(), m_folders.configHome, report);
    } else {
        removeEmptyFolders(folder, m_folders.dataHome, report);
    }
    return true;
}

// folder and the folders above it, up to base (which stays), while each is empty. A folder that
// is a link, or one that still holds something, ends the walk.
void XdgMenuService::removeEmptyFolders(QString folder, const QString& base,
                                        ShortcutRemoval& report) const {
    for (; folder.startsWith(base + '/'); folder = parentFolder(folder)) {
        if (QFileInfo(folder).isSymLink())
            return;
        if (::rmdir(QFile::encodeName(folder).constData()) != 0) {
            if (errno != ENOTEMPTY && errno != EEXIST && errno != ENOENT)
                report.failed << ShortcutRemoval::Note{folder + '/', systemReason()};
            return;
        }
        report.removed << folder + '/';
    }
}

void XdgMenuService::removeDanglingGnomeLink(ShortcutRemoval& report) const {
    const QString link = menusDir() + '/' + gnomeMergedMenus;
    const QByteArray linkName = QFile::encodeName(link);
    char target[64];
    const ssize_t length = ::readlink(linkName.constData(), target, sizeof target);
    // Only the link as xdg-desktop-menu and we make it, and only once it leads nowhere.
    if (length < 0 || QByteArray(target, length) != gnomeLinkTarget || QFileInfo::exists(link))
        return;
    if (::unlink(linkName.constData()) == 0)
        report.removed << link;
    else if (errno != ENOENT)
        report.failed << ShortcutRemoval::Note{link, systemReason()};
}
