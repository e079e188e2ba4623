#pragma once

#include <QFileDialog>

// The chooser of the medium when none was found: the user picks the game's program VOK.EXE on
// the disc or in a folder, or a disc image (ImageSuffixes), all in any letter case. Qt's own
// dialog, since a platform one may match the patterns by letter case.
class MediumChooserDialog : public QFileDialog {
public:
    MediumChooserDialog();
    // What was picked as SourceDir would name it: the folder holding a picked VOK.EXE, or the
    // picked image; empty when nothing was picked.
    QString chosenMedium() const;
};
