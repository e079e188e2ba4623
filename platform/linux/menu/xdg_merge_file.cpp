#include "platform/linux/menu/xdg_merge_file.h"

#include "platform/linux/menu/menu_file_writes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

const QByteArray GnomeLinkTarget = QByteArrayLiteral("applications-merged");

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
                .arg(XdgMenuLayout::directoryFileName(groupId).toHtmlEscaped());
    text += QStringLiteral("    <Include>\n");
    for (const QString& name : desktopFileNames)
        text += QStringLiteral("        <Filename>%1</Filename>\n").arg(name.toHtmlEscaped());
    text += QStringLiteral("    </Include>\n"
                           "</Menu>\n"
                           "</Menu>\n");
    return text.toUtf8();
}

// GNOME's menu library reads applications-merged whatever the menu's prefix, but readers that
// follow the older rule (python3-xdg) read <prefix>applications-merged. xdg-desktop-menu links
// the one to the other on systems with GNOME's menu; so do we, and only when nothing is there.
bool linkGnomeMergeFolder(const XdgMenuLayout& layout) {
    const QStringList& configDirs = layout.folders().configDirs;
    const bool gnomeMenu =
        std::any_of(configDirs.begin(), configDirs.end(), [](const QString& dir) {
            return QFileInfo::exists(dir + QStringLiteral("/menus/gnome-applications.menu"));
        });
    const QFileInfo link(layout.gnomeMergedMenusLink());
    if (!gnomeMenu || link.exists() || link.isSymLink())
        return true;
    return ::symlink(GnomeLinkTarget.constData(), QFile::encodeName(link.filePath()).constData()) ==
               0 ||
           errno == EEXIST;
}

// The names listed in the group's submenu of a merge file's text.
std::optional<QStringList> namesIn(const QByteArray& text, const QString& groupId) {
    static const QStringList submenu = {QStringLiteral("Menu"), QStringLiteral("Menu")};
    static const QStringList submenuName = submenu + QStringList{QStringLiteral("Name")};
    static const QStringList included =
        submenu + QStringList{QStringLiteral("Include"), QStringLiteral("Filename")};

    QStringList names;
    QStringList open; // the element names from the root down to the current one
    QString name;
    QStringList files;
    QXmlStreamReader xml(text);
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

} // namespace

std::optional<QStringList> Read_Merge_File_Names(const QString& path, const QString& groupId,
                                                 const StagedWrites* batch) {
    if (const std::optional<QByteArray> staged = batch ? batch->staged(path) : std::nullopt)
        return namesIn(*staged, groupId);
    QFile file(path);
    if (!file.exists())
        return QStringList();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return namesIn(text, groupId);
}

bool Write_Merge_File(const XdgMenuLayout& layout, const QString& groupId,
                      const QStringList& desktopFileNames, const MenuWrites& writes) {
    return Write_Menu_File(layout.mergeFile(groupId), mergeFileText(groupId, desktopFileNames),
                           writes) &&
           linkGnomeMergeFolder(layout);
}

bool List_In_Merge_File(const XdgMenuLayout& layout, const QString& groupId,
                        const QString& desktopFileName, const MenuWrites& writes) {
    std::optional<QStringList> listed =
        Read_Merge_File_Names(layout.mergeFile(groupId), groupId, writes.batch);
    if (!listed)
        return false;
    if (listed->contains(desktopFileName))
        return true;
    listed->append(desktopFileName);
    return Write_Merge_File(layout, groupId, *listed, writes);
}

void Remove_Unneeded_Gnome_Link(const XdgMenuLayout& layout, ShortcutRemoval& report) {
    const QString link = layout.gnomeMergedMenusLink();
    const QByteArray linkName = QFile::encodeName(link);
    char target[64];
    const ssize_t length = ::readlink(linkName.constData(), target, sizeof target);
    if (length < 0 || QByteArray(target, length) != GnomeLinkTarget || !QDir(link).isEmpty())
        return;
    if (::unlink(linkName.constData()) == 0)
        report.removed << link;
    else if (errno != ENOENT)
        report.failed << ShortcutRemoval::Note{link, QString::fromLocal8Bit(std::strerror(errno))};
}
