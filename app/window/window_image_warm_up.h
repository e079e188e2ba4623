#pragma once

#include <QObject>
#include <thread>

class QWidget;

// The first paint of a window as large as the screen writes every page of its image, a few MB
// of fresh memory, and takes a fault for each page it is first to write (on the virtual
// machines we measure on, 8 ms for the 3 MB of 1024 × 768 pixels). Made for a top-level window
// whose size is set and which is shown next, this makes the window's image at once and has a
// thread of its own ask the system for all its pages in one go (Populate_For_Writing) while the
// window is being shown; the paint then finds them there. The thread has ended before the
// window is first exposed and before this object ends: make it after the window, so that it
// ends first. Nothing is done on Wayland, where the compositor gives the window its size and
// buffers only after the show.
class WindowImageWarmUp : public QObject {
public:
    explicit WindowImageWarmUp(QWidget& window);
    ~WindowImageWarmUp() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();

    std::thread m_populating;
};
