#pragma once

#include "install/shared_state.h"
#include "platform/registry.h"

#include <QString>
#include <QStringList>

// What the user is told when a copied install cannot be recorded.
namespace RecordInstallMessages {
// reason: Write_Install_Record's sentence.
QString takenBack(const QString& reason, qsizetype files);
QString notAllTakenBack(const QString& reason, const QStringList& left);
QString filesKept(const QString& reason, const QString& folder);
} // namespace RecordInstallMessages

// Records an install whose copy is done and logged at logPath (Write_Install_Record). The log
// and the record stand or fall together: when the record cannot be written, the copy is taken
// back by its log as a removal takes it (the files still as written, then the folders it made,
// when empty; Remove_Logged_Files) and the log is removed, so that no log tells of an install
// that no record names, and every command then sees nothing installed. Returns "" when
// recorded, else the sentence telling why and what was taken back, naming what could not be.
// Without a log at logPath nothing is taken back, and the sentence says where the files stay.
QString Record_Copied_Install(Registry& registry, const SharedState& state, const QString& logPath);
