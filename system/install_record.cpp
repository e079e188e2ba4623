/*
 * Reads, writes, moves and deletes the registry values that say where the game is installed and
 * how to uninstall it. Writing and moving both go through writeRecord, which hands the store one
 * batch and turns a refusal into SetupError, while removal reports through its return value and a
 * sentence. The obstacle check asks the store about the same RootDir value before an install
 * starts.
 */
#include "system/install_record.h"

#include "install/folder_text.h"
#include "platform/setup_error.h"

#include <QCoreApplication>

using namespace InstallRecord;

namespace {
// Sentences in the window's Chinese, which the command line shows in English under a locale that
// is not Chinese (translations/orvek-setup_en.ts); the window never loads that translation.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(InstallRecord)
};
} // namespace

QString InstallRecordMessages::cannotRemove(const QString& reason) {
    // Without a reason the colon is left off too, so the sentence does not end in a dangling one.
    const QString sentence = Words::tr("無法刪除安裝記錄");
    return reason.isEmpty() ? sentence : sentence + Words::tr("：") + reason;
}

namespace {
void writeRecord(Registry& registry, const QList<Registry::Entry>& entries) {
    QString error;
    if (!registry.writeStrings(entries, &error))
        throw SetupError(error.isEmpty()
                             ? QStringLiteral("Failed to set data for '%1'").arg(RootDirName)
                             : error);
}
} // namespace

QString Read_Root_Dir(const Registry& registry) {
    const Registry::Value value = registry.readString(GameKey, RootDirName);
    switch (value.status) {
    case Registry::ReadStatus::Found:
        return value.text;
    case Registry::ReadStatus::NotAString:
        throw SetupError(QStringLiteral("Invalid data type for '%1'").arg(RootDirName));
    // A missing value leaves the switch and reads as empty text, so callers cannot tell it from an
    // empty one.
    case Registry::ReadStatus::Missing:
        break;
    }
    return {};
}

void Write_Install_Record(Registry& registry, const SharedState& state) {
    // Nothing is put between SourceRoot and the file name, so SourceRoot has to end in its
    // separator: "D:/" gives "D:/Uninstall.EXE".
    writeRecord(registry, {{UninstallKey, DisplayNameName, DisplayName, false},
                           {UninstallKey, UninstallStringName,
                            state.UninstallerPath.isEmpty() ? state.SourceRoot + UninstallerFile
                                                            : state.UninstallerPath,
                            true},
                           {GameKey, RootDirName, state.TargetDir, true}});
}

QString Install_Record_Obstacle(const Registry& registry, const DriveMap& drives,
                                const QString& folderText) {
    if (!Folder_Text_Error(folderText, drives).isEmpty())
        return {};
    const QString obstacle = registry.writeObstacle(
        {{GameKey, RootDirName, Resolve_Folder_Text(folderText, drives).text, true}});
    return obstacle.isEmpty() ? obstacle
                              : obstacle + Words::tr("\n安裝沒有開始，沒有複製任何檔案。");
}

void Move_Install_Record(Registry& registry) {
    if (!registry.keptInStandIn(GameKey) && !registry.keptInStandIn(UninstallKey))
        return;
    QList<Registry::Entry> entries;
    // Values that are absent or not text are skipped, so a partial record moves with what it has:
    // with no DisplayName, two entries are written.
    const auto take = [&](const QString& key, const QString& name, bool isPath) {
        const Registry::Value value = registry.readString(key, name);
        if (value.status == Registry::ReadStatus::Found)
            entries.append({key, name, value.text, isPath});
    };
    take(UninstallKey, DisplayNameName, false);
    take(UninstallKey, UninstallStringName, true);
    take(GameKey, RootDirName, true);
    writeRecord(registry, entries);
}

bool Remove_Install_Record(Registry& registry, QString* error) {
    QString reason;
    // The vendor key is looked at only after both other keys are gone, since GameKey lies beneath
    // it and would keep it from being empty.
    if (registry.removeKeys({GameKey, UninstallKey}, &reason) &&
        registry.removeKeyIfEmpty(VendorKey, &reason))
        return true;
    if (error)
        *error = InstallRecordMessages::cannotRemove(reason);
    return false;
}
