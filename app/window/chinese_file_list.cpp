/*
 * Puts the file list's sizes, dates and types into words: data() reads raw values from the
 * QFileSystemModel below it and formats them through sizeText and dateText.
 */
#include "app/window/chinese_file_list.h"

#include <QFileSystemModel>

namespace {
// The columns of QFileSystemModel.
constexpr int SizeColumn = 1;
constexpr int DateColumn = 3;
} // namespace

QLocale Window_Locale() {
    return QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan);
}

QString ChineseFileTypes::type(const QFileInfo& info) const {
    if (info.isDir())
        return info.isRoot() ? QStringLiteral("磁碟機") : QStringLiteral("資料夾");
    return QFileIconProvider::type(info);
}

QString ChineseFileColumns::sizeText(qint64 bytes) {
    // 1023 is still written out in bytes; 1024 is the first to get a scaled unit.
    if (bytes < 1024)
        return QLocale().toString(bytes) + QStringLiteral(" 位元組");
    return QLocale().formattedDataSize(bytes);
}

QString ChineseFileColumns::dateText(const QDateTime& modified) {
    return QLocale().toString(modified.date(), QLocale::ShortFormat) + ' ' +
           QLocale().toString(modified.time(), QStringLiteral("HH:mm"));
}

QVariant ChineseFileColumns::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Icons, alignment and other roles pass through unchanged, as does everything over another
    // kind of model.
    if (!files || role != Qt::DisplayRole)
        return QIdentityProxyModel::data(index, role);
    // The file model's getters accept only its own indexes, not this proxy's.
    const QModelIndex source = mapToSource(index);
    if (index.column() == SizeColumn && !files->isDir(source))
        return sizeText(files->size(source));
    if (index.column() == DateColumn)
        return dateText(files->lastModified(source));
    return QIdentityProxyModel::data(index, role);
}
