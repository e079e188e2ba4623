#include "app/window/medium_chooser_dialog.h"

#include "install/medium/medium_choice.h"

#include <QFileInfo>

MediumChooserDialog::MediumChooserDialog() : QFileDialog(nullptr, MediumMessages::ChooseTitle) {
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setNameFilter(MediumMessages::chooseFilter());
}

QString MediumChooserDialog::chosenMedium() const {
    const QStringList picked = selectedFiles();
    if (result() != QDialog::Accepted || picked.size() != 1)
        return {};
    const QFileInfo file(picked.first());
    return file.fileName().compare(GameProgram, Qt::CaseInsensitive) == 0 ? file.absolutePath()
                                                                          : file.absoluteFilePath();
}
