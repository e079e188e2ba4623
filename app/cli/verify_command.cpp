#include "app/cli/verify_command.h"

#include "app/cli/console_text.h"
#include "app/cli/file_list_progress.h"

#include "install/log/verify_install.h"

#include <QStringList>
#include <cerrno>
#include <cstdio>

QString VerifyMessages::changed(const QString& path) {
    return QStringLiteral("%1（安裝之後已被更改）").arg(path);
}

QString VerifyMessages::missing(const QString& path) {
    return QStringLiteral("%1（已不存在）").arg(path);
}

QString VerifyMessages::unreadable(const QString& path, const QString& reason) {
    return QStringLiteral("%1（無法讀取：%2）").arg(path, reason);
}

QString VerifyMessages::notInstalled(const QString& path, const QString& reason) {
    return QStringLiteral("%1（安裝時無法從光碟讀取，沒有安裝：%2）").arg(path, reason);
}

QString VerifyMessages::folderUnusable(const QString& folderError, qsizetype files) {
    return QStringLiteral("%1，裡面的 %2 個檔案沒有檢查。").arg(folderError).arg(files);
}

QString VerifyMessages::allMatch(qsizetype files) {
    return QStringLiteral("安裝紀錄檔列出的 %1 個檔案都和安裝時相同。").arg(files);
}

QString VerifyMessages::summary(qsizetype files, qsizetype unchanged, qsizetype changed,
                                qsizetype missing, qsizetype unreadable, qsizetype unchecked,
                                qsizetype notInstalled) {
    QStringList parts{QStringLiteral("%1 個和安裝時相同").arg(unchanged)};
    if (changed)
        parts << QStringLiteral("%1 個安裝之後已被更改").arg(changed);
    if (missing)
        parts << QStringLiteral("%1 個已不存在").arg(missing);
    if (unreadable)
        parts << QStringLiteral("%1 個無法讀取").arg(unreadable);
    if (unchecked)
        parts << QStringLiteral("%1 個沒有檢查").arg(unchecked);
    if (notInstalled)
        parts << QStringLiteral("%1 個安裝時沒有安裝").arg(notInstalled);
    return QStringLiteral("安裝紀錄檔列出 %1 個檔案：%2。").arg(files).arg(parts.join("，"));
}

QString VerifyMessages::repairNotInstalled() {
    return QStringLiteral("安裝時沒有安裝的檔案，可以用完好的遊戲光碟（另一片光碟或光碟映像檔）"
                          "執行 orvek-setup --repair 安裝。");
}

QString VerifyMessages::nothingInstalled(const QString& logPath) {
    return QStringLiteral("沒有找到安裝紀錄檔 %1：遊戲沒有安裝，或是在有安裝紀錄檔之前安裝的，"
                          "沒有可以檢查的檔案。")
        .arg(logPath);
}

QString VerifyMessages::progress(qsizetype done, qsizetype total) {
    return QStringLiteral("檢查中 %1/%2 …").arg(done).arg(total);
}

QString VerifyMessages::checked(qsizetype files) {
    return QStringLiteral("已檢查 %1 個檔案。").arg(files);
}

QString VerifyMessages::outputFailed(const QString& reason) {
    return QStringLiteral("orvek-setup: 無法寫出檢查結果：%1").arg(reason);
}

namespace {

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
        case LoggedFileState::Unchanged:
            break;
        }
    }
    for (const VerifyResult::NotInstalled& file : result.notInstalled)
        lines << VerifyMessages::notInstalled(file.path, file.reason);
    const qsizetype notInstalled = result.notInstalled.size();
    lines << (result.allMatch()
                  ? VerifyMessages::allMatch(result.total)
                  : VerifyMessages::summary(result.total + notInstalled, result.unchanged, changed,
                                            missing, unreadable, result.unchecked, notInstalled));
    if (notInstalled)
        lines << VerifyMessages::repairNotInstalled();
    return lines;
}

} // namespace

int Run_Verify_Command(const QString& logPath) {
    FileListProgress progress(VerifyMessages::progress, VerifyMessages::checked);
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
        printed = Print_Line(stdout, reportLines(result).join('\n'));
        break;
    }
    if (!printed) {
        // Said on standard error, which may work where standard output did not (a full disk).
        (void)Print_Line(stderr, VerifyMessages::outputFailed(qt_error_string(errno)));
        return 1;
    }
    return result.allMatch() ? 0 : 1;
}
