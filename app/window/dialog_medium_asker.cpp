#include "app/window/dialog_medium_asker.h"

#include "app/application.h"
#include "app/window/medium_chooser_dialog.h"
#include "app/window/message_box.h"
#include "platform/quit_request.h"

#include <QInputDialog>

std::optional<QString> DialogMediumAsker::pickMedium(const QStringList& media) {
    if (m_quit.pending())
        return std::nullopt;
    // Shown as folders are usually written, without the trailing "/" SourceDir keeps.
    QStringList shown;
    for (const QString& medium : media)
        shown << (medium.size() > 1 && medium.endsWith('/') ? medium.chopped(1) : medium);
    bool ok = false;
    const QString picked = QInputDialog::getItem(nullptr, MediumMessages::PickTitle,
                                                 MediumMessages::PickLabel, shown, 0, false, &ok);
    if (!ok || !shown.contains(picked))
        return std::nullopt;
    return media[shown.indexOf(picked)];
}

std::optional<QString> DialogMediumAsker::chooseFolder(const QString& message) {
    Show_Message_Box(m_quit, ApplicationTitle, message);
    // The box closes by itself when a quit is pending; the chooser must not open then either.
    if (m_quit.pending())
        return std::nullopt;
    MessageErrorBox errors(m_quit);
    MediumChooserDialog chooser(errors);
    (void)chooser.exec(); // what was picked, if anything, is read below
    const QString medium = chooser.chosenMedium();
    return medium.isEmpty() ? std::nullopt : std::optional<QString>(medium);
}
