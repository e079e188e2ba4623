/*
 * Takes one item's files off the disk and reports the paths it removed, kept or failed on. The
 * desktop entry goes first; only once it is gone does its name leave the group's merge file, and
 * only when no name is left there do the merge file and the directory entry go. Each file removed
 * is followed at once by a walk upwards that takes the folders it left empty.
 */
#include "platform/linux/menu/xdg_menu_removal.h"

#include "platform/linux/menu/xdg_menu_icons.h"
#include "platform/linux/menu/xdg_merge_file.h"
#include "platform/posix_io.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace XdgMenuMessages {
QString groupHoldsOtherItems(const QString& group) {
    // The name is filled in after the translation, so a translated sentence must hold %1 as well.
    return QCoreApplication::translate("MenuRemoval", "程式集 %1 還有其他項目").arg(group);
}
QString unreadableMenuFile() {
    return QCoreApplication::translate("MenuRemoval", "選單檔無法讀取");
}
QString menuFileNotRewritten() {
    return QCoreApplication::translate("MenuRemoval", "選單檔無法改寫");
}
QString itemNotRemoved(const QString& group) {
    return QCoreApplication::translate("MenuRemoval", "項目未能移除，仍列在程式集 %1 中")
        .arg(group);
}
} // namespace XdgMenuMessages

namespace {

QString parentFolder(const QString& path) {
    // The path must hold a slash: without one, left(-1) gives it back unchanged.
    return path.left(path.lastIndexOf('/'));
}

QString systemReason() {
    // Reads errno, so it must be called straight after the failed system call, before another call
    // can change it.
    return QString::fromLocal8Bit(std::strerror(errno));
}

// One removal's walk through the layout, gathering what it did in `report`.
class MenuItemRemoval {
public:
    MenuItemRemoval(const XdgMenuLayout& layout, ShortcutRemoval& report)
        : m_layout(layout), m_report(report) {}

    void removeItem(const QString& group, const QString& itemTitle) {
        const QString groupId = XdgMenuLayout::groupId(group);
        const QString itemId = XdgMenuLayout::itemId(groupId, itemTitle);
        const bool entryGone = removeFile(m_layout.desktopEntry(itemId));
        // The icons go whatever became of the entry. An icon that cannot be removed is reported by
        // removeFile but does not hold back the group.
        for (const QString& icon : Installed_Menu_Icons(m_layout, itemId))
            removeFile(icon);
        // An entry that stays must stay in its group too: out of it, it would turn up among the
        // desktop's unsorted programs.
        if (entryGone)
            removeFromGroup(group, groupId, XdgMenuLayout::desktopFileName(itemId));
        else
            keepGroup(groupId, XdgMenuMessages::itemNotRemoved(group));
    }

private:
    void removeFromGroup(const QString& group, const QString& groupId, const QString& desktopFile) {
        const QString mergePath = m_layout.mergeFile(groupId);
        std::optional<QStringList> listed = Read_Merge_File_Names(mergePath, groupId);
        if (!listed) {
            // Another item may be listed there; removing the group could hide it.
            m_report.failed << ShortcutRemoval::Note{mergePath,
                                                     XdgMenuMessages::unreadableMenuFile()};
            keepGroup(groupId, XdgMenuMessages::unreadableMenuFile(), false);
            return;
        }
        // Takes out repeated names too: a, b, a without a leaves b. When the name was not listed,
        // the file already holds the right list and is not rewritten.
        const bool wasListed = listed->removeAll(desktopFile) > 0;
        // An empty list ends the group even if this item was not in it, so a second run can finish
        // a removal that stopped halfway.
        if (listed->isEmpty()) {
            removeFile(mergePath);
            removeFile(m_layout.directoryEntry(groupId));
            return;
        }
        if (wasListed && !Write_Merge_File(m_layout, groupId, *listed)) {
            m_report.failed << ShortcutRemoval::Note{mergePath,
                                                     XdgMenuMessages::menuFileNotRewritten()};
            keepGroup(groupId, XdgMenuMessages::groupHoldsOtherItems(group), false);
            return;
        }
        keepGroup(groupId, XdgMenuMessages::groupHoldsOtherItems(group));
    }

    // A caller that has put the merge file in failed passes false, so that the file is not
    // reported as kept as well. Paths that do not exist are left out of the report.
    void keepGroup(const QString& groupId, const QString& reason, bool withMergeFile = true) {
        QStringList files{m_layout.directoryEntry(groupId)};
        if (withMergeFile)
            files.prepend(m_layout.mergeFile(groupId));
        for (const QString& path : files) {
            if (QFileInfo::exists(path))
                m_report.kept << ShortcutRemoval::Note{path, reason};
        }
    }

    // True when the file is gone now, whether removed here or already before.
    bool removeFile(const QString& path) {
        // unlink takes away a link itself, not the file it leads to.
        if (::unlink(QFile::encodeName(path).constData()) != 0) {
            // Returns before the folder walk, so folders around a file that was already missing
            // are left as they are, and nothing is reported.
            if (errno == ENOENT)
                return true;
            m_report.failed << ShortcutRemoval::Note{path, systemReason()};
            return false;
        }
        m_report.removed << path;
        const QString folder = parentFolder(path);
        const XdgFolders& base = m_layout.folders();
        if (folder.startsWith(base.configHome + '/')) {
            // The order matters: applications-merged goes first if it is empty, because the link
            // is removed only when it would lead nowhere; the menus folder comes last, because a
            // link still in it would keep it from being empty.
            removeEmptyFolders(folder, m_layout.menusDir());
            Remove_Unneeded_Gnome_Link(m_layout, m_report);
            removeEmptyFolders(m_layout.menusDir(), base.configHome);
        } else {
            removeEmptyFolders(folder, base.dataHome);
        }
        return true;
    }

    // folder and the folders above it, up to base (which stays), while each is empty. Each is
    // reached from base through descriptors opened without following a link and removed through
    // its parent's: a link anywhere below base ends the walk before anything goes, so no folder
    // in what a link leads to (a linked icons folder) is ever removed.
    void removeEmptyFolders(const QString& folder, const QString& base) {
        // Base itself, or a folder outside it, ends the walk here. The slash keeps /data2/x from
        // passing as a folder below /data.
        if (!folder.startsWith(base + '/'))
            return;
        // parents[i] will be the open folder that holds parts[i]. For /d/icons/hicolor/48x48/apps
        // and base /d, the parts are icons, hicolor, 48x48 and apps; parents[0] is /d and
        // parents[3] is 48x48.
        const QStringList parts = folder.mid(base.size() + 1).split('/', Qt::SkipEmptyParts);
        std::vector<Descriptor> parents;
        // Base alone is opened without O_NOFOLLOW, so a data or config home that is itself a link
        // still works.
        parents.emplace_back(
            Open_Retrying(QFile::encodeName(base), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            // Also catches a failed open: that of base in the first round, that of the round
            // before in the later ones.
            const int parent = parents.back().get();
            if (parent < 0 || !isPlainFolder(parent, parts[i]))
                return;
            // The last part is checked but not opened, since it is removed through its parent.
            if (i + 1 < parts.size())
                parents.emplace_back(::openat(parent, QFile::encodeName(parts[i]).constData(),
                                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        }
        QString path = folder;
        // Goes from the deepest folder up. The path serves only the report and must move in step
        // with i.
        for (qsizetype i = parts.size() - 1; i >= 0; --i, path = parentFolder(path)) {
            // AT_REMOVEDIR fails on a folder that holds anything, so the system judges emptiness
            // at the moment of removal and a file that has just appeared there is not lost.
            if (::unlinkat(parents[i].get(), QFile::encodeName(parts[i]).constData(),
                           AT_REMOVEDIR) != 0) {
                // A folder still in use is the normal end of the walk, and systems may report it
                // as ENOTEMPTY or EEXIST. Other reasons, such as missing permission, are reported.
                if (errno != ENOTEMPTY && errno != EEXIST && errno != ENOENT)
                    m_report.failed << ShortcutRemoval::Note{path + '/', systemReason()};
                return;
            }
            m_report.removed << path + '/';
        }
    }

    static bool isPlainFolder(int parent, const QString& name) {
        struct stat status;
        // AT_SYMLINK_NOFOLLOW gives the status of a link itself, so a link to a folder does not
        // count as a folder.
        return ::fstatat(parent, QFile::encodeName(name).constData(), &status,
                         AT_SYMLINK_NOFOLLOW) == 0 &&
               S_ISDIR(status.st_mode);
    }

    // Both are references and must outlive the object; Remove_Menu_Item uses it within a single
    // statement.
    const XdgMenuLayout& m_layout;
    ShortcutRemoval& m_report;
};

} // namespace

ShortcutRemoval Remove_Menu_Item(const XdgMenuLayout& layout, const QString& group,
                                 const QString& itemTitle) {
    ShortcutRemoval report;
    MenuItemRemoval(layout, report).removeItem(group, itemTitle);
    return report;
}
