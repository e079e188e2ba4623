#include "install/folder_text.h"

#include <algorithm>

namespace {

bool isForbidden(QChar c) {
    return c.category() == QChar::Other_Control || QStringLiteral("\"*?<>|").contains(c);
}

bool isFullPath(const QString& text) {
    if (text.startsWith('/'))
        return true;
    return Starts_With_Drive_Letter(text) && (text.size() == 2 || text[2] == '\\');
}

} // namespace

QString Folder_Text_Error(const QString& folderText, const DriveMap& drives) {
    if (folderText.isEmpty())
        return QStringLiteral("請輸入安裝目錄。");
    if (std::any_of(folderText.begin(), folderText.end(), isForbidden))
        return QStringLiteral("安裝目錄不可含有下列字元：\" * ? < > | 或控制字元。");
    if (!isFullPath(folderText))
        return QStringLiteral("安裝目錄必須是完整的路徑，例如 C:\\Nimbrell。");
    if (!drives.toHost(folderText))
        return QStringLiteral("找不到磁碟機 %1，請安裝至其它磁碟機。").arg(folderText.left(2));
    return QString();
}
