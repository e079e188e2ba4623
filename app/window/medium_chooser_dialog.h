#pragma once

#include <QFileDialog>

class ErrorBox;

// The chooser of the medium when none was found: the user picks the game's program VOK.EXE on
// the disc or in a folder, or a disc image (ImageSuffixes), all in any letter case. Qt's own
// dialog, since a platform one may match the patterns by letter case. Its columns speak the
// window's language (chinese_file_list.h) and it fits the screen, 640 × 480 included.
class MediumChooserDialog : public QFileDialog {
public:
    // A pick that holds no game is refused in `errors` and the chooser stays open.
    explicit MediumChooserDialog(ErrorBox& errors);
    // What was picked as SourceDir would name it: the folder holding a picked VOK.EXE, or the
    // picked image; empty when nothing was picked.
    QString chosenMedium() const;

    void done(int result) override;

private:
    static QString mediumOf(const QStringList& picked);
    void fitToScreen();

    ErrorBox& m_errors;
};
