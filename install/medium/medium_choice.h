#pragma once

#include "install/medium/medium_finder.h"
#include "platform/error_box.h"

#include <QString>
#include <QStringList>
#include <optional>

// Asks the user about the medium when the search did not find exactly one.
class MediumAsker {
public:
    virtual ~MediumAsker() = default;
    // Several media hold the game: lets the user pick one of `media` (as Find_Medium lists
    // them). Returns the one picked, or nothing when the user cancels.
    virtual std::optional<QString> pickMedium(const QStringList& media) = 0;
    // No medium was found: shows `message` (where the installer looked), then lets the user
    // choose a folder or a disc image. Returns the one chosen (not checked), or nothing when the
    // user cancels.
    // Asks nothing and returns nothing while a quit is pending.
    virtual std::optional<QString> chooseFolder(const QString& message) = 0;
};

// What the user is told about the medium.
namespace MediumMessages {
inline const QString PickTitle = QStringLiteral("選擇遊戲光碟");
inline const QString PickLabel = QStringLiteral("找到不只一片遊戲光碟，請選擇要安裝的一片：");
inline const QString ChooseTitle = QStringLiteral("請選擇遊戲光碟上的 VOK.EXE 或光碟映像檔");
// What the chooser offers: the game's program on a disc or in a folder, or a disc image
// (ImageSuffixes), each in any letter case.
QString chooseFilter();
// That no medium was found, where the search looked and what did not answer, one place a line.
QString whereLooked(const MediumSearch& search);
// whereLooked, and what to do next.
QString notFound(const MediumSearch& search);
// A chosen folder that does not hold the game, or a chosen file that is no readable disc image
// holding it.
QString notAMedium(const QString& folder);
// A chosen folder or image that did not answer within LookBound.
QString notAnswering(const QString& folder);
} // namespace MediumMessages

// The medium an action is to use, as SourceDir holds it (ending in "/"):
// - one medium found: that one, without asking;
// - several: the one the user picks;
// - none: the folder the user chooses after being told where the installer looked; a folder
//   that does not hold the game is refused with MediumMessages::notAMedium in `errors`, one
//   that does not answer within LookBound (a mount whose server went away after the choice)
//   with MediumMessages::notAnswering; the calling thread waits no longer than that.
// Nothing when the user cancels or a folder is refused; nothing has changed then.
std::optional<QString> Choose_Medium(const MediumSearch& search, MediumAsker& asker,
                                     ErrorBox& errors);
