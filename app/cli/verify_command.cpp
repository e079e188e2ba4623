/*
 * Checks the installed files against the install log and turns the result into a printed report
 * and an exit status. Verify_Install does the checking and drives the progress line, which is
 * cleared before anything is printed. For a finished check, reportLines puts the findings first,
 * then one closing count, then the repair hint where a repair could help. A print that fails gives
 * 1 whatever the check found, so 0 also means that the report was written.
 */
#include "app/cli/verify_command.h"

#include "app/cli/console_text.h"
#include "app/cli/file_list_progress.h"

#include "install/log/verify_install.h"

#include <QCoreApplication>
#include <QStringList>
#include <cerrno>
#include <cstdio>

namespace {
// Gives the free functions here a tr() whose translations are looked up under VerifyCommand.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(VerifyCommand)
};
} // namespace

QString VerifyMessages::changed(const QString& path) {
    return Words::tr("%1 (changed since the install)").arg(path);
}

QString VerifyMessages::missing(const QString& path) {
    return Words::tr("%1 (missing)").arg(path);
}

// One arg call fills both markers in a single pass, so a path that itself contains "%2" is left as
// it is.
QString VerifyMessages::unreadable(const QString& path, const QString& reason) {
    return Words::tr("%1 (cannot be read: %2)").arg(path, reason);
}

QString VerifyMessages::notInstalled(const QString& path, const QString& reason) {
    return Words::tr("%1 (not installed, the disc could not give it: %2)").arg(path, reason);
}

// tr fills %n and picks the plural form by the count, which it takes as an int; %1 stays for arg.
QString VerifyMessages::folderUnusable(const QString& folderError, qsizetype files) {
    return Words::tr("%1; the %n file(s) in it were not checked.", nullptr, int(files))
        .arg(folderError);
}

QString VerifyMessages::allMatch(qsizetype files) {
    return Words::tr("The %n file(s) the install log lists are as they were installed.", nullptr,
                     int(files));
}

// The unchanged count is always named, the others only when they are not zero. With 10 files, 7
// unchanged, 2 changed and 1 missing, the list reads "7 as installed, 2 changed since the install,
// 1 missing".
QString VerifyMessages::summary(qsizetype files, qsizetype unchanged, qsizetype changed,
                                qsizetype missing, qsizetype unreadable, qsizetype unchecked,
                                qsizetype notInstalled) {
    QStringList parts{Words::tr("%1 as installed").arg(unchanged)};
    if (changed)
        parts << Words::tr("%1 changed since the install").arg(changed);
    if (missing)
        parts << Words::tr("%1 missing").arg(missing);
    if (unreadable)
        parts << Words::tr("%1 unreadable").arg(unreadable);
    if (unchecked)
        parts << Words::tr("%1 not checked").arg(unchecked);
    if (notInstalled)
        parts << Words::tr("%1 not installed by the install").arg(notInstalled);
    return Words::tr("The install log lists %n file(s): %1.", nullptr, int(files))
        .arg(parts.join(Words::tr(", ")));
}

QString VerifyMessages::repairNotInstalled() {
    return Words::tr("Files the install could not take from its disc need a good copy of the "
                     "game's disc (another disc, or a disc image) for the repair.");
}

QString VerifyMessages::repairCommand() {
    return Words::tr("To copy the missing and changed files again from the game's disc, run:");
}

QString VerifyMessages::nothingInstalled(const QString& logPath) {
    return Words::tr("No install log at %1: the game is not installed, or was installed before "
                     "it kept one; there are no files to check.")
        .arg(logPath);
}

QString VerifyMessages::progress(qsizetype done, qsizetype total) {
    return Words::tr("Checking %1/%2…").arg(done).arg(total);
}

QString VerifyMessages::outputFailed(const QString& reason) {
    return Words::tr("orvek-setup: cannot write the check's report: %1").arg(reason);
}

namespace {

// Counts the findings by state while listing them, so the closing line agrees with the lines above
// it. Files that are only unreadable or unchecked do not bring up the repair command.
QStringList reportLines(const VerifyResult& result) {
    QStringList lines;
    if (!result.folderError.isEmpty())
        lines << VerifyMessages::folderUnusable(result.folderError, result.unchecked);
    qsizetype changed = 0, missing = 0, unreadable = 0;
    for (const VerifyResult::Finding& finding : result.findings) {
        switch (finding.state) {
        case LoggedFileState::Changed:
            ++changed;
            lines << VerifyMessages::changed(finding.path);
            break;
        case LoggedFileState::Missing:
            ++missing;
            lines << VerifyMessages::missing(finding.path);
            break;
        case LoggedFileState::Unreadable:
            ++unreadable;
            lines << VerifyMessages::unreadable(finding.path, finding.reason);
            break;
        // Adds no line and no count: the summary takes its unchanged number from the result.
        case LoggedFileState::Unchanged:
            break;
        }
    }
    for (const VerifyResult::NotInstalled& file : result.notInstalled)
        lines << VerifyMessages::notInstalled(file.path, file.reason);
    // Counted apart from result.total, so the summary adds the two: a total of 8 with 2 not
    // installed is told as 10 files.
    const qsizetype notInstalled = result.notInstalled.size();
    lines << (result.allMatch()
                  ? VerifyMessages::allMatch(result.total)
                  : VerifyMessages::summary(result.total + notInstalled, result.unchanged, changed,
                                            missing, unreadable, result.unchecked, notInstalled));
    if (notInstalled)
        lines << VerifyMessages::repairNotInstalled();
    // What --repair mends ends the report, as a line to paste.
    if (changed || missing || notInstalled)
        lines << VerifyMessages::repairCommand() << QStringLiteral("  orvek-setup --repair");
    return lines;
}

} // namespace

int Run_Verify_Command(const QString& logPath) {
    FileListProgress progress(VerifyMessages::progress);
    const VerifyResult result = Verify_Install(logPath, progress.reporter());
    progress.finish();

    bool printed = false;
    switch (result.status) {
    case VerifyResult::Status::NothingInstalled:
        printed = Print_Line(stdout, VerifyMessages::nothingInstalled(logPath));
        break;
    case VerifyResult::Status::LogUnreadable:
        printed = Print_Line(stderr, result.error);
        break;
    case VerifyResult::Status::Checked:
        // The report goes out in one write, so a single result tells whether it was printed;
        // Print_Line adds the last line break.
        printed = Print_Line(stdout, reportLines(result).join('\n'));
        break;
    }
    // errno still belongs to the failed print here, so no call that could change it may come in
    // between.
    if (!printed) {
        // Said on standard error, which may work where standard output did not (a full disk).
        (void)Print_Line(stderr, VerifyMessages::outputFailed(qt_error_string(errno)));
        return 1;
    }
    // The statuses without a check also get here once their line is printed, so allMatch() settles
    // their exit status too.
    return result.allMatch() ? 0 : 1;
}
