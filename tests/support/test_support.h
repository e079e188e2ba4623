#pragma once

#include "platform/error_box.h"
#include "platform/quit_request.h"

#include <QStringList>
#include <functional>
#include <sys/types.h>

// Records every message instead of showing it; like the real box it shows nothing while a quit
// is pending (such messages land in `dismissed`). onShown, when set, lets a test look at the
// moment a box would be on the screen.
class RecordingErrorBox : public ErrorBox {
public:
    explicit RecordingErrorBox(const QuitRequest* quit = nullptr) : m_quit(quit) {}
    void show(const QString& message) override {
        if (m_quit && m_quit->pending()) {
            dismissed << message;
            return;
        }
        shown << message;
        if (onShown)
            onShown(message);
    }
    QStringList shown;
    QStringList dismissed;
    std::function<void(const QString& message)> onShown;

private:
    const QuitRequest* m_quit;
};

class FlagQuitRequest : public QuitRequest {
public:
    void post() override {
        m_pending = true;
        ++posts;
    }
    bool pending() const override { return m_pending; }
    int posts = 0;

private:
    bool m_pending = false;
};

// Writes `size` bytes of a repeatable pattern (seeded by `seed`) to path; false on any failure.
bool writePatternFile(const QString& path, qint64 size, int seed = 1);

// The id of a process that has ended: a child that exits at once and has been reaped.
pid_t endedProcessId();
