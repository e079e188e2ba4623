#pragma once

#include "install/shared_state.h"
#include "platform/error_box.h"
#include "platform/shortcut_remover.h"
#include "platform/shortcut_service.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The Program Manager group and item of the game, made through a ShortcutService.

// [CreateGroup("Corvath")]
QByteArray Group_Macro();

// The AddItem macro for the install folder text targetDir (as typed, Windows style) and the item
// title, in UTF-8: command targetDir\Vok.exe, icon targetDir\LOGO.ICO, position 20,20, working
// folder targetDir, a blank for the minimize flag. Nothing is escaped: a folder text holding a
// double quote gives a macro the service cannot read, and its execute fails.
QByteArray Item_Macro(const QString& targetDir, const QString& itemTitle);

// Each routine shows its own error box when the service fails and returns false; true otherwise.
bool Connect_Progman(ShortcutService& service, ErrorBox& errors);
bool Create_Group(ShortcutService& service, ErrorBox& errors);
// Sets state.ItemTitle to "OrvantheWindows 95" and adds the item for state.TargetDir.
bool Add_Item(ShortcutService& service, ErrorBox& errors, SharedState& state);

// What the user is told when the menu's files cannot be added to the install log.
namespace ShortcutMessages {
QString cannotLog(const QString& logPath);
}

// Connect, create the group, add the item: every step runs whatever the earlier ones gave, and
// after each failed step stepFailed runs before the next step (the window posts its quit there,
// so that the later error boxes close by themselves). The service stages its files in one batch
// (ShortcutService::stageWritesIn); what it wrote, even by the steps that failed, is added to the
// install log at installLog in the same batch, after them (Stage_Install_Log_Additions), so that
// a removal takes it away; then one commit puts them all in place. Menu files that do not reach
// the disk then make the item's box ("無法製作檔案") and a failed step, unless a step failed
// already; a log that cannot be updated gets its own box (ShortcutMessages::cannotLog) but counts
// as no failure: the menu itself works. True when all three steps worked and their files are in
// place.
bool Run_Shortcut_Sequence(ShortcutService& service, ErrorBox& errors, SharedState& state,
                           const QString& installLog, const std::function<void()>& stepFailed = {});

// Takes away the group and item that the sequence made, by the same names (see
// ShortcutRemover::removeShortcuts for what goes and what stays). Shows nothing: the caller
// reports the result.
ShortcutRemoval Remove_Shortcuts(ShortcutRemover& remover);
