#include "app/window/medium_chooser_dialog.h"

#include "app/window/chinese_file_list.h"
#include "install/medium/medium_choice.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>

namespace {
// The file list's own thread may still ask for a type while the dialog goes away: the provider
// outlives every dialog.
ChineseFileTypes& chineseFileTypes() {
    static ChineseFileTypes types;
    return types;
}

// Room the window system's frame and a panel may take from the screen.
constexpr int ScreenMargin = 40;
constexpr QSize LargestSize(800, 560);
} // namespace

MediumChooserDialog::MediumChooserDialog(ErrorBox& errors)
    : QFileDialog(nullptr, MediumMessages::ChooseTitle), m_errors(errors) {
    setOption(QFileDialog::DontUseNativeDialog);
    setIconProvider(&chineseFileTypes());
    setProxyModel(new ChineseFileColumns(this));
    setFileMode(QFileDialog::ExistingFile);
    setNameFilter(MediumMessages::chooseFilter());
    fitToScreen();
}

void MediumChooserDialog::fitToScreen() {
    const QRect area = screen()->availableGeometry();
    resize(std::min(LargestSize.width(), area.width() - ScreenMargin),
           std::min(LargestSize.height(), area.height() - ScreenMargin));
    // Size, type and date take what their texts need, in every folder the user opens; the name
    // takes the rest.
    if (auto* details = findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // The places on the left are shown whole.
    auto* places = findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    if (places && splitter && splitter->count() == 2) {
        places->ensurePolished();
        const int placesWidth = places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                                places->verticalScrollBar()->sizeHint().width();
        splitter->setSizes({placesWidth, std::max(0, width() - placesWidth)});
    }
}

QString MediumChooserDialog::mediumOf(const QStringList& picked) {
    if (picked.size() != 1)
        return {};
    const QFileInfo file(picked.first());
    return file.fileName().compare(GameProgram, Qt::CaseInsensitive) == 0 ? file.absolutePath()
                                                                          : file.absoluteFilePath();
}

QString MediumChooserDialog::chosenMedium() const {
    return result() == QDialog::Accepted ? mediumOf(selectedFiles()) : QString();
}

void MediumChooserDialog::done(int result) {
    // Refused here rather than after the dialog closed, so the user picks again from the same
    // folder instead of starting over.
    if (result == QDialog::Accepted) {
        const QString medium = mediumOf(selectedFiles());
        if (!medium.isEmpty() && !Holds_Game(medium)) {
            m_errors.show(MediumMessages::notAMedium(medium));
            return;
        }
    }
    QFileDialog::done(result);
}
