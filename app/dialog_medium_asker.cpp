/*
 * Asks the user for the medium with Qt's own dialogs. A cancelled dialog and a pending quit both
 * come back as nullopt, so a caller can't tell them apart and needs only one way out.
 */
#include "app/dialog_medium_asker.h"

#include "app/application.h"
#include "app/message_box.h"
#include "platform/quit_request.h"

#include <QFileDialog>
#include <QInputDialog>

std::optional<QString> DialogMediumAsker::pickMedium(const QStringList& media) {
    if (m_quit.pending())
        return std::nullopt;
    bool ok = false;
    // The first medium is preselected and the list can't be edited, so a confirmed answer is one
    // of media.
    const QString picked = QInputDialog::getItem(nullptr, MediumMessages::PickTitle,
                                                 MediumMessages::PickLabel, media, 0, false, &ok);
    return ok ? std::optional<QString>(picked) : std::nullopt;
}

std::optional<QString> DialogMediumAsker::chooseFolder(const QString& message) {
    Show_Message_Box(m_quit, ApplicationTitle, message);
    // The box closes by itself when a quit is pending; the chooser must not open then either.
    if (m_quit.pending())
        return std::nullopt;
    const QString folder = QFileDialog::getExistingDirectory(nullptr, MediumMessages::ChooseTitle);
    return folder.isEmpty() ? std::nullopt : std::optional<QString>(folder);
}
