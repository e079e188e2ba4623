/*
 * Turns four key choices into a four-byte file in the install folder and records that file in the
 * install log. The choices, the folder on record and its host path are checked in turn before
 * anything is staged. Both files then go through one StagedWrites, and a failure ends in one
 * message and false.
 */
#include "keys/key_file.h"

#include "install/log/install_log.h"
#include "keys/key_map.h"
#include "platform/staged_writes.h"
#include "system/install_record.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
// The folder text joined the way its own style separates names.
QString keyFileText(const QString& folder) {
    return folder + (folder.startsWith('/') ? '/' : '\\') + KeyFileName;
}

} // namespace

QString KeyFileMessages::noInstallFolder() {
    return QCoreApplication::translate("KeyFile", "找不到安裝目錄，無法儲存鍵盤設定");
}

QString KeyFileMessages::invalidChoice() {
    return QCoreApplication::translate("KeyFile", "按鍵選擇無效，無法儲存鍵盤設定");
}

QString KeyFileMessages::cannotWrite(const QString& keyFileText) {
    return QCoreApplication::translate("KeyFile", "無法寫入鍵盤設定檔 ") + keyFileText;
}

QString KeyFileMessages::cannotLog(const QString& logPath) {
    return QCoreApplication::translate(
               "KeyFile", "鍵盤設定已儲存，但無法寫入安裝紀錄檔 %1，移除遊戲時可能會留下它")
        .arg(logPath);
}

bool Write_Key_File(const Registry& registry, const DriveMap& drives, const QString& installLog,
                    ErrorBox& errors, int up, int down, int left, int right) {
    const std::array<int, 4> choices = {up, down, left, right};
    // ScanCodeTable has 35 entries, so 0 to 34 pass. This has to stay ahead of the lookup below,
    // which indexes the table without a bounds check of its own.
    const bool allValid = std::all_of(choices.begin(), choices.end(), [](int choice) {
        return choice >= 0 && choice < int(ScanCodeTable.size());
    });
    if (!allValid) {
        errors.show(KeyFileMessages::invalidChoice());
        return false;
    }
    const QString folder = Read_Root_Dir(registry);
    if (folder.isEmpty()) {
        errors.show(KeyFileMessages::noInstallFolder());
        return false;
    }
    QByteArray bytes;
    // The bytes stand alone, with no header or separator, so only its position tells which
    // direction a code belongs to.
    for (const int choice : choices)
        bytes.append(char(ScanCodeTable[choice]));
    const std::optional<QString> hostFolder = drives.toHost(folder);
    const QString hostPath = hostFolder ? *hostFolder + '/' + KeyFileName : QString();
    // The key file and the log naming it reach the disk with one flush, the log after the file.
    StagedWrites batch;
    // The test of hostFolder comes first so that an unmapped folder, whose hostPath is empty, is
    // never staged.
    if (!hostFolder || !batch.stage(hostPath, bytes)) {
        errors.show(KeyFileMessages::cannotWrite(keyFileText(folder)));
        return false;
    }
    // The result is kept for later instead of returning here: a log that cannot be staged must not
    // stop the key file from being committed.
    const bool logStaged =
        Stage_Install_Log_Additions(installLog, {{{hostPath, bytes}}, {}}, batch);
    const QStringList failed = batch.commit();
    // Tested before the log, so that when both failed the user hears that the settings were not
    // saved.
    if (failed.contains(hostPath)) {
        errors.show(KeyFileMessages::cannotWrite(keyFileText(folder)));
        return false;
    }
    if (!logStaged || !failed.isEmpty()) {
        errors.show(KeyFileMessages::cannotLog(installLog));
        return false;
    }
    return true;
}
