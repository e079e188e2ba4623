#pragma once

#include "install/medium/medium_choice.h"

class QuitRequest;

// Asks about the medium with the toolkit's modal dialogs, like the error box does.
class DialogMediumAsker : public MediumAsker {
public:
    explicit DialogMediumAsker(const QuitRequest& quit) : m_quit(quit) {}

    std::optional<QString> pickMedium(const QStringList& media) override;
    std::optional<QString> chooseFolder(const QString& message) override;

private:
    const QuitRequest& m_quit;
};
