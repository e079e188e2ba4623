#include "keys/key_file.h"

#include "keys/key_map.h"
#include "platform/atomic_file.h"
#include "system/install_record.h"

#include <algorithm>

namespace {
// The folder text joined the way its own style separates names.
QString keyFileText(const QString& folder) {
    return folder + (folder.startsWith('/') ? '/' : '\\') + KeyFileName;
}

} // namespace

QString KeyFileMessages::cannotWrite(const QString& keyFileText) {
    return QStringLiteral("無法寫入鍵盤設定檔 ") + keyFileText;
}

bool Write_Key_File(const Registry& registry, const DriveMap& drives, ErrorBox& errors, int up,
                    int down, int left, int right) {
    const std::array<int, 4> choices = {up, down, left, right};
    const bool allValid = std::all_of(choices.begin(), choices.end(), [](int choice) {
        return choice >= 0 && choice < int(ScanCodeTable.size());
    });
    if (!allValid) {
        errors.show(KeyFileMessages::InvalidChoice);
        return false;
    }
    const QString folder = Read_Root_Dir(registry);
    if (folder.isEmpty()) {
        errors.show(KeyFileMessages::NoInstallFolder);
        return false;
    }
    QByteArray bytes;
    for (const int choice : choices)
        bytes.append(char(ScanCodeTable[choice]));
    const std::optional<QString> hostFolder = drives.toHost(folder);
    if (!hostFolder || !Write_File_Atomically(*hostFolder + '/' + KeyFileName, bytes)) {
        errors.show(KeyFileMessages::cannotWrite(keyFileText(folder)));
        return false;
    }
    return true;
}
