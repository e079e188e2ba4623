#pragma once

#include <QFileIconProvider>
#include <QIdentityProxyModel>
#include <QLocale>

// The locale the window formats with: Traditional Chinese as used in Taiwan, like its texts,
// whatever the user's locale.
QLocale Window_Locale();

// The type column of Qt's file list in the window's language: the MIME database's description
// in the default locale for a file (Qt's own way), and Chinese words for a folder and a drive,
// which Qt's Chinese translation leaves in English. Called from the file list's own thread:
// it keeps no state.
class ChineseFileTypes : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override;
};

// Qt's file list writes sizes and dates in the system's locale; this one writes them in the
// default locale's digits and order, with a 24-hour time (Qt draws the Chinese morning and
// afternoon marks as a bare "B"), and bytes as "位元組". Sits between Qt's QFileSystemModel
// and the file dialog's views.
class ChineseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;

    static QString sizeText(qint64 bytes);
    static QString dateText(const QDateTime& modified);
};
