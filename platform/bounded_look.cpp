/*
 * Asks one question of several folders in parallel and stops waiting at a common deadline. Each
 * detached thread stores its answer in a shared block under the mutex and wakes the caller, which
 * returns whatever has arrived by then.
 */
#include "platform/bounded_look.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {
// Shared by the caller and every look's thread; whichever lets go last frees it.
struct Looks {
    std::mutex mutex;
    std::condition_variable answered;
    QList<LookAnswer> answers;
    qsizetype outstanding = 0;
};
} // namespace

QList<LookAnswer> Look_Within(const QStringList& folders, const FolderLook& look,
                              std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    const auto looks = std::make_shared<Looks>();
    // Each slot starts as Silent, so a late look or a failed thread start needs no marking.
    looks->answers = QList<LookAnswer>(folders.size(), LookAnswer::Silent);
    for (qsizetype i = 0; i < folders.size(); ++i) {
        {
            // Counted before the thread starts, since a quick look could otherwise decrement
            // first.
            const std::lock_guard<std::mutex> lock(looks->mutex);
            ++looks->outstanding;
        }
        try {
            // Everything is captured by value because the thread may outlive this call and its
            // arguments.
            std::thread([looks, look, folder = folders[i], i] {
                // Runs without the lock, so a look that hangs holds up neither the other threads
                // nor the caller's timed wait.
                const bool yes = look(folder);
                const std::lock_guard<std::mutex> lock(looks->mutex);
                looks->answers[i] = yes ? LookAnswer::Yes : LookAnswer::No;
                --looks->outstanding;
                looks->answered.notify_all();
            }).detach();
        } catch (const std::system_error&) {
            const std::lock_guard<std::mutex> lock(looks->mutex);
            --looks->outstanding;
        }
    }
    std::unique_lock<std::mutex> lock(looks->mutex);
    looks->answered.wait_until(lock, deadline, [&] { return looks->outstanding == 0; });
    return looks->answers;
}
