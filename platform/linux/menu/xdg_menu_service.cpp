/*
 * Carries out Program Manager commands by writing freedesktop menu files. connect must have
 * succeeded before execute accepts a macro; execute parses it and hands it to createGroup or
 * addItem. createGroup sets the current group, which addItem needs, so a group comes before its
 * items. Notes of what was made gather in m_written until takeWritten hands them over.
 */
#include "platform/linux/menu/xdg_menu_service.h"

#include "platform/file_lookup.h"
#include "platform/linux/menu/desktop_entry.h"
#include "platform/linux/menu/menu_file_writes.h"
#include "platform/linux/menu/progman_macro.h"
#include "platform/linux/menu/xdg_menu_icons.h"
#include "platform/linux/menu/xdg_merge_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <utility>

namespace {

// Stands both in the Actions= list and in the heading of the action's section; the two must match
// for a desktop to offer the action.
const QString UninstallAction = QStringLiteral("uninstall");

// A desktop entry cannot depend on a program that may be removed later: the game goes through
// `orvek-setup --play` (its checks, its disc) while the installer is on PATH, and straight to
// Wine ($1) with the program ($2) once it is not. Fixed text: no folder or name is ever read as
// shell code.
const QString PlayOrWineScript = QStringLiteral(
    "command -v orvek-setup >/dev/null && exec orvek-setup --play; exec \"$1\" \"$2\"");

// Creates a real file, because permission bits alone do not show a read-only mount. The probe is
// deleted when it goes out of scope, while folders made on the way stay and are noted.
bool canCreateFileIn(const QString& dir, WrittenFiles* written) {
    if (!Make_Menu_Folder(dir, written))
        return false;
    // The XXXXXX is replaced to give an unused name, so no existing file is touched.
    QTemporaryFile probe(dir + QStringLiteral("/.orvek-probe-XXXXXX"));
    return probe.open();
}

// The name of the entry spelled like `name` in hostDir: the installed files keep the letter
// case of the medium ("VOK.EXE") while the macro names "Vok.exe".
QString entryNameIgnoringCase(const QString& hostDir, const QString& name) {
    return QFileInfo(Find_Entry_Ignoring_Case(hostDir, name)).fileName();
}

} // namespace

XdgMenuService::XdgMenuService(XdgFolders folders, DriveMap drives, const IconConverter& icons,
                               QString setupProgram, QString wineProgram)
    : m_layout(std::move(folders)), m_drives(std::move(drives)), m_icons(icons),
      m_setupProgram(std::move(setupProgram)), m_wineProgram(std::move(wineProgram)) {}

XdgMenuService XdgMenuService::fromEnvironment(const IconConverter& icons, QString setupProgram) {
    return XdgMenuService(XdgFolders::fromEnvironment(), DriveMap::fromEnvironment(), icons,
                          std::move(setupProgram));
}

bool XdgMenuService::connect() {
    // Stops at the first folder that fails; the folders made up to then are still noted in
    // m_written.
    m_connected = canCreateFileIn(m_layout.applicationsDir(), &m_written) &&
                  canCreateFileIn(m_layout.directoriesDir(), &m_written) &&
                  canCreateFileIn(m_layout.mergedMenusDir(), &m_written);
    return m_connected;
}

bool XdgMenuService::execute(const QByteArray& macro) {
    if (!m_connected)
        return false;
    const std::optional<ProgmanCommand> command = Parse_Progman_Macro(macro);
    if (!command)
        return false;
    // Names are compared with their letter case: "additem" is refused like an unknown command.
    if (command->name == QLatin1String("CreateGroup"))
        return createGroup(*command);
    if (command->name == QLatin1String("AddItem"))
        return addItem(*command);
    return false;
}

bool XdgMenuService::createGroup(const ProgmanCommand& command) {
    // The parser gives at least one argument, so [CreateGroup()] arrives with one empty argument
    // and is refused by the second test.
    if (command.args.size() != 1 || command.args[0].isEmpty())
        return false;
    const QString name = command.args[0];
    const QString groupId = XdgMenuLayout::groupId(name);

    const QString entry = QStringLiteral("[Desktop Entry]\nType=Directory\nName=") +
                          Escape_Desktop_String(name) + '\n';
    if (!Write_Menu_File(m_layout.directoryEntry(groupId), entry.toUtf8(), writes()))
        return false;

    // The names already listed are read and written back, so creating a group that exists keeps
    // its items. A list that cannot be read fails the command instead of being replaced by an
    // empty one.
    const std::optional<QStringList> listed =
        Read_Merge_File_Names(m_layout.mergeFile(groupId), groupId, m_batch);
    if (!listed || !Write_Merge_File(m_layout, groupId, *listed, writes()))
        return false;
    // Set last, so that a group whose files were not both written does not become the current one.
    m_groupId = groupId;
    return true;
}

bool XdgMenuService::addItem(const ProgmanCommand& command) {
    // Of the nine arguments four are used: 0 the program, 1 the title, 2 the icon file and 6 the
    // working folder. The others are only counted.
    if (!m_groupId || command.args.size() != 9)
        return false;
    const QString& title = command.args[1];
    const std::optional<QString> program = hostFile(command.args[0]);
    const std::optional<QString> iconFile = hostFile(command.args[2]);
    // A folder goes to toHost directly; hostFile would refuse one that ends in a backslash.
    const std::optional<QString> workingDir = m_drives.toHost(command.args[6]);
    // The arguments are all checked before the first write, so a refused command leaves no file
    // behind.
    if (title.isEmpty() || !program || !iconFile || !workingDir)
        return false;
    // Names both the icons and the entry: a second item of the same title in this group gets the
    // same id and writes to the same paths.
    const QString itemId = XdgMenuLayout::itemId(*m_groupId, title);
    // Comes before the entry is put together, because Icon= carries the result: the icon's name,
    // or the path of the icon file itself.
    const std::optional<QString> icon =
        Install_Menu_Icon(m_icons, m_layout, *iconFile, itemId, writes());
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
    // Actions= belongs to the main section, so it must come before the heading of the action's
    // section; any key added after that heading would belong to the action.
    entry += QStringLiteral("Actions=") + UninstallAction + QStringLiteral(";\n\n") +
             QStringLiteral("[Desktop Action ") + UninstallAction + QStringLiteral("]\n") +
             QStringLiteral("Name=移除\n") + QStringLiteral("Exec=") +
             Exec_Value({QStringLiteral("env"),
                         QStringLiteral("WINEPREFIX=") + QDir::cleanPath(m_drives.prefix()),
                         m_setupProgram, QStringLiteral("--uninstall")}) +
             '\n';

    // The entry is written before the merge file lists it, so that a failed write does not leave
    // the group naming an entry that was not written.
    if (!Write_Menu_File(m_layout.desktopEntry(itemId), entry.toUtf8(), writes()))
        return false;
    return List_In_Merge_File(m_layout, *m_groupId, XdgMenuLayout::desktopFileName(itemId),
                              writes());
}

std::optional<QString> XdgMenuService::hostFile(const QString& windowsPath) const {
    // Splits at the last backslash: C:\GAMES\Vok.exe gives the folder C:\GAMES and the name
    // Vok.exe. A path with no backslash, or with nothing behind the last one, names no file and
    // gives nothing.
    const qsizetype split = windowsPath.lastIndexOf('\\');
    if (split < 0 || split == windowsPath.size() - 1)
        return std::nullopt;
    const std::optional<QString> folder = m_drives.toHost(windowsPath.left(split));
    if (!folder)
        return std::nullopt;
    const QString hostDir = QDir::cleanPath(*folder);
    const QString name = entryNameIgnoringCase(hostDir, windowsPath.mid(split + 1));
    // After cleanPath only the root folder still ends in a slash; adding another there would give
    // //name.
    return hostDir.endsWith('/') ? hostDir + name : hostDir + '/' + name;
}

// Gives the words of Exec=. For a Windows program, env sets the prefix and starts the shell with
// PlayOrWineScript. The shell takes the first word after the script as $0, so "orvek-setup" must
// stand there for m_wineProgram to be $1 and the program $2.
QStringList XdgMenuService::execArguments(const QString& program) const {
    // Anything but a .exe file is started by its path alone, without Wine or a prefix.
    if (!program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return {program};
    // Always the prefix, wherever the game lies: the desktop's environment may name another
    // prefix or none, and the game must run where its install record is.
    return {QStringLiteral("env"),
            QStringLiteral("WINEPREFIX=") + QDir::cleanPath(m_drives.prefix()),
            QStringLiteral("/bin/sh"),
            QStringLiteral("-c"),
            PlayOrWineScript,
            QStringLiteral("orvek-setup"),
            m_wineProgram,
            program};
}

// Only the pointer is kept, so the batch must live until another one, or nullptr, is set here.
void XdgMenuService::stageWritesIn(StagedWrites* batch) {
    m_batch = batch;
}

WrittenFiles XdgMenuService::takeWritten() {
    // Leaves an empty record behind, so each note is handed over once and later writes are noted
    // afresh.
    return std::exchange(m_written, {});
}

ShortcutRemoval XdgMenuService::removeShortcuts(const QString& group, const QString& itemTitle) {
    // Needs neither connect nor a current group, since it works from the names alone. It acts on
    // the disk at once and is not given m_batch.
    return Remove_Menu_Item(m_layout, group, itemTitle);
}

ShortcutRemoval XdgMenuService::removeLeftovers() {
    ShortcutRemoval report;
    Remove_Unneeded_Gnome_Link(m_layout, report);
    return report;
}
