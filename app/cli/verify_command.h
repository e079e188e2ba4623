#pragma once

#include <QString>

// `orvek-setup --verify`: checks every file the install log at logPath names against the size
// and hash the install wrote (Verify_Install). Prints on standard output one line for each file
// that is changed, missing or unreadable (with the system's reason), a line when the install
// folder cannot be used, one line for each file missing since the install (the medium could not
// give it; with the sentence shown then), then a summary and, when --repair can mend what was
// found, the command to run, on a line of its own; the reason a log cannot be read goes to
// standard error. While it checks, progress goes to standard error on a terminal only
// (FileListProgress), cleared before the report. Needs no display. Returns the exit status: 0 when
// every logged file is as written; 1 when any is not or could not be checked, nothing is installed
// (no log), the log cannot be read, or the report cannot be written (said on standard error).
int Run_Verify_Command(const QString& logPath);

// The sentences of the check, in the language of the locale (CommandLineTranslator).
namespace VerifyMessages {
QString changed(const QString& path);
QString missing(const QString& path);
QString unreadable(const QString& path, const QString& reason);
QString notInstalled(const QString& path, const QString& reason);
QString folderUnusable(const QString& folderError, qsizetype files);
QString allMatch(qsizetype files);
// files: those the log names, installed or not.
QString summary(qsizetype files, qsizetype unchanged, qsizetype changed, qsizetype missing,
                qsizetype unreadable, qsizetype unchecked, qsizetype notInstalled);
QString repairNotInstalled();
// Followed by the command itself, on a line of its own.
QString repairCommand();
QString nothingInstalled(const QString& logPath);
QString progress(qsizetype done, qsizetype total);
QString outputFailed(const QString& reason);
} // namespace VerifyMessages
