#include "platform/linux/qprocess_runner.h"

#include "platform/program_lookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <memory>
#include <signal.h>
#include <unistd.h>

QString ProcessMessages::notFound(const QString& program) {
    return QCoreApplication::translate("ProcessRunner", "找不到程式 %1").arg(program);
}

QString ProcessMessages::failedToStart(const QString& command) {
    return QCoreApplication::translate("ProcessRunner", "無法啟動 %1").arg(command);
}

QString ProcessMessages::timedOut(const QString& command, int seconds) {
    return QCoreApplication::translate("ProcessRunner", "%1 在 %2 秒內沒有結束，已強制停止")
        .arg(command)
        .arg(seconds);
}

QString ProcessMessages::crashed(const QString& command) {
    return QCoreApplication::translate("ProcessRunner", "%1 意外中止").arg(command);
}

QString ProcessMessages::exitedWithError(const QString& command, int exitCode,
                                         const QString& detail) {
    const QString sentence =
        QCoreApplication::translate("ProcessRunner", "%1 執行失敗（結束代碼 %2）")
            .arg(command)
            .arg(exitCode);
    return detail.isEmpty() ? sentence : sentence + QStringLiteral("：") + detail;
}

namespace {
// A kill with SIGKILL is not refused; this only bounds a process stuck in the kernel.
constexpr int ReapAfterKillMs = 5000;

QString commandOf(const ProcessRunner::Request& request) {
    const QString name = QFileInfo(request.program).fileName();
    return request.arguments.isEmpty() ? name : name + ' ' + request.arguments.first();
}

QString lastLine(const QByteArray& output) {
    const QStringList lines = QString::fromLocal8Bit(output).split('\n', Qt::SkipEmptyParts);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString text = line->simplified();
        if (!text.isEmpty())
            return text.left(200);
    }
    return {};
}

QString resolve(const QString& program) {
    if (!program.contains('/'))
        return Find_Program_On_Absolute_Path(program, qEnvironmentVariable("PATH"));
    return QDir::isAbsolutePath(program) && QFileInfo(program).isFile() ? program : QString();
}
} // namespace

ProcessRunner::Result QProcessRunner::run(const Request& request) {
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return runAndWait(request);
    // A window system pings the window and asks it to repaint while the program runs (a Wine
    // call can take many seconds), so the wait goes to a thread of its own while this one
    // answers. Input stays queued for the caller to deal with, and timers do not fire, so no click
    // or timer can start a handler in the middle of this call.
    Result result;
    QEventLoop loop;
    const std::unique_ptr<QThread> waiter(QThread::create([&] {
        result = runAndWait(request);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    }));
    waiter->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
    // The loop also ends when the application quits; the result is there only at the end.
    waiter->wait();
    return result;
}

ProcessRunner::Result QProcessRunner::runAndWait(const Request& request) {
    Result result;
    const QString command = commandOf(request);
    const QString program = resolve(request.program);
    if (program.isEmpty()) {
        result.message = ProcessMessages::notFound(request.program);
        return result;
    }

    QProcess process;
    process.setProgram(program);
    process.setArguments(request.arguments);
    process.setWorkingDirectory(request.workingDir);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto it = request.environment.cbegin(); it != request.environment.cend(); ++it)
        environment.insert(it.key(), it.value());
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { (void)::setpgid(0, 0); });

    const auto killGroup = [&] {
        // The whole group goes, so a child holding our output pipes cannot outlive the limit.
        (void)::kill(-pid_t(process.processId()), SIGKILL);
        process.waitForFinished(ReapAfterKillMs);
        result.outcome = Outcome::TimedOut;
        result.standardOutput = process.readAllStandardOutput();
        result.standardError = process.readAllStandardError();
        result.message = ProcessMessages::timedOut(command, (request.timeLimitMs + 999) / 1000);
        return result;
    };
    QElapsedTimer clock;
    clock.start();
    process.start();
    if (!process.waitForStarted(request.timeLimitMs)) {
        if (process.state() != QProcess::NotRunning)
            return killGroup();
        result.outcome = Outcome::FailedToStart;
        result.message = ProcessMessages::failedToStart(command);
        return result;
    }
    const qint64 left = qMax<qint64>(0, request.timeLimitMs - clock.elapsed());
    if (!process.waitForFinished(int(left)) && process.state() != QProcess::NotRunning)
        return killGroup();
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    if (process.exitStatus() == QProcess::CrashExit) {
        result.outcome = Outcome::Crashed;
        result.message = ProcessMessages::crashed(command);
        return result;
    }
    result.exitCode = process.exitCode();
    if (result.exitCode != 0) {
        result.outcome = Outcome::ExitedWithError;
        result.message = ProcessMessages::exitedWithError(command, result.exitCode,
                                                          lastLine(result.standardError));
        return result;
    }
    result.outcome = Outcome::Succeeded;
    return result;
}
