#pragma once

#include "platform/bounded_look.h"

#include <QStringList>
#include <condition_variable>
#include <memory>
#include <mutex>

// A look standing in for a mount whose server is gone: a folder of `silent` blocks until
// release(); any other folder is answered by `answer`. Its state is shared with every look it
// hands out, so a look left behind may run on after the test's object is gone.
class BlockingLook {
public:
    BlockingLook(const QStringList& silent, FolderLook answer)
        : m_shared(std::make_shared<Shared>()), m_silent(silent), m_answer(std::move(answer)) {}
    ~BlockingLook() { release(); }

    FolderLook look() const {
        return [shared = m_shared, silent = m_silent, answer = m_answer](const QString& folder) {
            if (!silent.contains(folder))
                return answer(folder);
            std::unique_lock<std::mutex> lock(shared->mutex);
            ++shared->blocked;
            shared->changed.notify_all();
            shared->changed.wait(lock, [&] { return shared->released; });
            --shared->blocked;
            shared->changed.notify_all();
            return true;
        };
    }

    // Lets every blocked look answer (Yes, too late to count).
    void release() {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->released = true;
        m_shared->changed.notify_all();
    }

    // Waits until every blocked look has come back.
    void waitForReturns() {
        std::unique_lock<std::mutex> lock(m_shared->mutex);
        m_shared->changed.wait(lock, [&] { return m_shared->blocked == 0; });
    }

    // Waits until `count` looks are blocked at once.
    void waitUntilBlocked(int count) {
        std::unique_lock<std::mutex> lock(m_shared->mutex);
        m_shared->changed.wait(lock, [&] { return m_shared->blocked == count; });
    }

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
        int blocked = 0;
    };
    std::shared_ptr<Shared> m_shared;
    QStringList m_silent;
    FolderLook m_answer;
};
