#pragma once

#include "install/medium/medium_finder.h"

#include <QString>
#include <QStringList>
#include <optional>

class ProcessSnapshot;

// The checks an install or a repair without a window makes before it copies; each tells its
// reason on standard error (Print_Message_Line), since there is no one to ask.

// True, with the reason on standard error, while the game runs: nothing is copied under it.
bool Refuse_While_Game_Runs(const ProcessSnapshot& processes);

// The medium of a run that cannot ask: the one the search finds, or nothing when it finds none
// (saying where it looked) or several (naming them).
std::optional<QString> Found_Medium(const MediumPlaces& places);

namespace UnattendedMessages {
QString gameRunning();
QString noMedium(const QString& whereLooked);
QString severalMedia(const QStringList& media);
} // namespace UnattendedMessages
