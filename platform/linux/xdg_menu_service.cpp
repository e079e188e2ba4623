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

namespace {

const QString vendor = QStringLiteral("orvek");

QString baseDirFromEnvironment(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? value : QDir::homePath() + fallback;
}

bool canCreateFileIn(const QString& dir) {
    if (!QDir().mkpath(dir))
        return false;
    QTemporaryFile probe(dir + QStringLiteral("/.orvek-probe-XXXXXX"));
    return probe.open();
}

// The name of the entry spelled like `name` in hostDir: the installed files keep the letter
// case of the medium ("VOK.EXE") while the macro names "Vok.exe".
QString entryNameIgnoringCase(const QString& hostDir, const QString& name) {
    return QFileInfo(Find_Entry_Ignoring_Case(hostDir, name)).fileName();
}

// The file names listed in a merge file; an absent file lists none.
std::optional<QStringList> readMergeFileNames(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return QStringList();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList names;
    QXmlStreamReader xml(&file);
    while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
        if (xml.isStartElement() && xml.name() == QLatin1String("Filename"))
            names << xml.readElementText().trimmed();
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
    text +=
        QStringLiteral("    <Directory>%1.directory</Directory>\n").arg(groupId.toHtmlEscaped());
    text += QStringLiteral("    <Include>\n");
    for (const QString& name : desktopFileNames)
        text += QStringLiteral("        <Filename>%1</Filename>\n").arg(name.toHtmlEscaped());
    text += QStringLiteral("    </Include>\n"
                           "</Menu>\n"
                           "</Menu>\n");
    return text.toUtf8();
}

QString mergeFileName(const QString& groupId) {
    return QStringLiteral("user-") + groupId + QStringLiteral(".menu");
}

bool isInside(const QString& path, const QString& folder) {
    return QDir::cleanPath(path).startsWith(QDir::cleanPath(folder) + '/');
}

} // namespace

XdgMenuService::XdgMenuService(QString dataHome, QString configHome, DriveMap drives,
                               QString wineProgram)
    : m_dataHome(std::move(dataHome)), m_configHome(std::move(configHome)),
      m_drives(std::move(drives)), m_wineProgram(std::move(wineProgram)) {}

XdgMenuService XdgMenuService::fromEnvironment() {
    return XdgMenuService(baseDirFromEnvironment("XDG_DATA_HOME", QStringLiteral("/.local/share")),
                          baseDirFromEnvironment("XDG_CONFIG_HOME", QStringLiteral("/.config")),
                          DriveMap::fromEnvironment());
}

QString XdgMenuService::applicationsDir() const {
    return m_dataHome + QStringLiteral("/applications");
}

QString XdgMenuService::directoriesDir() const {
    return m_dataHome + QStringLiteral("/desktop-directories");
}

QString XdgMenuService::mergedMenusDir() const {
    return m_configHome + QStringLiteral("/menus/applications-merged");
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
    const QString groupId = vendor + '-' + Desktop_Id_Part(name);

    const QString entry = QStringLiteral("[Desktop Entry]\nType=Directory\nName=") +
                          Escape_Desktop_String(name) + '\n';
    if (!Write_File_Atomically(directoriesDir() + '/' + groupId + QStringLiteral(".directory"),
                               entry.toUtf8()))
        return false;

    const QString mergePath = mergedMenusDir() + '/' + mergeFileName(groupId);
    const std::optional<QStringList> listed = readMergeFileNames(mergePath);
    if (!listed || !Write_File_Atomically(mergePath, mergeFileText(groupId, *listed)))
        return false;
    m_groupId = groupId;
    return true;
}

bool XdgMenuService::addItem(const ProgmanCommand& command) {
    if (!m_groupId || command.args.size() != 9)
        return false;
    const QString& title = command.args[1];
    const std::optional<QString> program = hostFile(command.args[0]);
    const std::optional<QString> icon = hostFile(command.args[2]);
    const std::optional<QString> workingDir = m_drives.toHost(command.args[6]);
    if (title.isEmpty() || !program || !icon || !workingDir)
        return false;
    const QString path = QDir::cleanPath(*workingDir);

    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\n") +
                          QStringLiteral("Name=") + Escape_Desktop_String(title) + '\n' +
                          QStringLiteral("Exec=") + Exec_Value(execArguments(*program)) + '\n' +
                          QStringLiteral("Path=") + Escape_Desktop_String(path) + '\n' +
                          QStringLiteral("Icon=") + Escape_Desktop_String(*icon) + '\n' +
                          QStringLiteral("Categories=Game;\n");
    const QString fileName = *m_groupId + '-' + Desktop_Id_Part(title) + QStringLiteral(".desktop");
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
    if (isInside(program, m_drives.prefix()))
        return {QStringLiteral("env"), QStringLiteral("WINEPREFIX=") + m_drives.prefix(),
                m_wineProgram, program};
    return {m_wineProgram, program};
}

bool XdgMenuService::listInMergeFile(const QString& groupId, const QString& desktopFileName) const {
    const QString path = mergedMenusDir() + '/' + mergeFileName(groupId);
    std::optional<QStringList> listed = readMergeFileNames(path);
    if (!listed)
        return false;
    if (listed->contains(desktopFileName))
        return true;
    listed->append(desktopFileName);
    return Write_File_Atomically(path, mergeFileText(groupId, *listed));
}
