#pragma once

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>

// Runs `job` on a thread of its own and hands back its result as a future. Nobody ever waits
// for that thread, not at exit either; it ends once `job` returns, so `job` must end by itself
// in bounded time and own what it uses. When no thread can be started, `job` runs here, which
// costs no more than that bound.
template <typename Result> QFuture<Result> Start_In_Background(std::function<Result()> job) {
    const auto promise = std::make_shared<QPromise<Result>>();
    promise->start();
    const auto run = [promise, job = std::move(job)] {
        promise->addResult(job());
        promise->finish();
    };
    try {
        std::thread(run).detach();
    } catch (const std::system_error&) {
        run();
    }
    return promise->future();
}

// Waits for `future` while this, the user-interface thread, goes on answering the window system
// (expose, paint, the window manager's ping), and gives its result. User input and timers stay
// queued meanwhile, for the caller's InputBlocker to drop, so no handler starts in between.
template <typename Result> Result Wait_Answering_Window(const QFuture<Result>& future) {
    QEventLoop loop;
    QFutureWatcher<Result> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
    // The loop also ends when the application quits; the job is bounded, so the rest is waited
    // out here.
    return future.result();
}
