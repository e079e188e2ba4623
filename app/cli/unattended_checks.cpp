#include "app/cli/unattended_checks.h"

#include "app/cli/console_text.h"
#include "install/medium/medium_choice.h"
#include "system/running_game.h"

#include <QCoreApplication>

namespace {
struct Words {
    Q_DECLARE_TR_FUNCTIONS(UnattendedChecks)
};
} // namespace

QString UnattendedMessages::gameRunning() {
    return Words::tr("The game is running; nothing was done. Quit the game, then try again.");
}

QString UnattendedMessages::noMedium(const QString& whereLooked) {
    return whereLooked + Words::tr("Name the folder or disc image of the game's disc on the "
                                   "command line.");
}

QString UnattendedMessages::severalMedia(const QStringList& media) {
    return Words::tr("More than one game disc was found: %1. Name the one to use on the command "
                     "line.")
        .arg(media.join(Words::tr(", ")));
}

std::optional<QString> Found_Medium(const MediumPlaces& places) {
    const MediumSearch search = Find_Medium(places);
    if (search.media.size() == 1)
        return search.media.first();
    if (!search.media.isEmpty())
        Print_Message_Line(UnattendedMessages::severalMedia(search.media));
    else if (search.fromArgument && !search.silent.contains(search.startFolder))
        // The medium the user named is not one: said as the window's chooser says it, rather
        // than asking for the medium that was given. One that did not answer is said so.
        Print_Message_Line(MediumMessages::notAMedium(search.startFolder));
    else
        Print_Message_Line(UnattendedMessages::noMedium(MediumMessages::whereLooked(search)));
    return std::nullopt;
}

bool Refuse_While_Game_Runs(const ProcessSnapshot& processes) {
    if (!Check_Running_Game(processes).gameRuns)
        return false;
    Print_Message_Line(UnattendedMessages::gameRunning());
    return true;
}
