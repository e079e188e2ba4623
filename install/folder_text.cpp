/*
 * Checks a typed install folder by its text and turns an accepted one into the text to record and
 * the host path. The first check that fails picks the message, and the drive lookup comes last, on
 * a full path without "..". Resolve_Folder_Text checks nothing again, so it needs a text that
 * Folder_Text_Error accepted.
 */
#include "install/folder_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace {

bool isForbidden(QChar c) {
    return c.category() == QChar::Other_Control || QStringLiteral("\"*?<>|").contains(c);
}

bool isHome(const QString& text) {
    return text == QLatin1String("~") || text.startsWith(QLatin1String("~/"));
}

bool isFullPath(const QString& text) {
    if (text.startsWith('/') || isHome(text))
        return true;
    // "C:" and "C:\Games" pass; "C:Games" and "C:/Games" do not, as the third character must be a
    // backslash.
    return Starts_With_Drive_Letter(text) && (text.size() == 2 || text[2] == '\\');
}

bool isLinuxPath(const QString& text) {
    return !Starts_With_Drive_Letter(text);
}

bool hasParentComponent(const QString& text) {
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    // Only a whole component counts: "/a/../b" is caught, "/a..b" is not.
    return parts.contains(QStringLiteral(".."));
}

QString expandHome(const QString& text) {
    return isHome(text) ? QDir::homePath() + text.mid(1) : text;
}

} // namespace

namespace {
// Sentences in the window's Chinese, which the command line shows in English under a locale that
// is not Chinese (translations/orvek-setup_en.ts); the window never loads that translation.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(FolderText)
};
} // namespace

QString Folder_Text_Error(const QString& folderText, const DriveMap& drives) {
    if (folderText.isEmpty())
        return Words::tr("請輸入安裝目錄。");
    if (std::any_of(folderText.begin(), folderText.end(), isForbidden))
        return Words::tr("安裝目錄不可含有下列字元：\" * ? < > | 或控制字元。");
    if (!isFullPath(folderText))
        return Words::tr("安裝目錄必須是完整的路徑，例如 C:\\Nimbrell。");
    if (hasParentComponent(folderText))
        return Words::tr("安裝目錄不可含有「..」，請直接輸入要安裝的目錄，例如 C:\\Nimbrell。");
    if (isLinuxPath(folderText) && folderText.contains('\\'))
        return Words::tr("以 / 或 ~ 開頭的安裝目錄不可含有「\\」，請用 / 分隔目錄名稱。");
    if (!drives.toHost(expandHome(folderText)))
        return Words::tr("找不到磁碟機 %1，請安裝至其它磁碟機。").arg(folderText.left(2));
    return QString();
}

ResolvedFolder Resolve_Folder_Text(const QString& folderText, const DriveMap& drives) {
    const QString text = expandHome(folderText);
    // A drive without a mapping would leave host empty here.
    return {text, QDir::cleanPath(drives.toHost(text).value_or(QString()))};
}
