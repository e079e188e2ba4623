#pragma once

#include "system/play_game.h"

#include <QLabel>

// A small window that says Wine is being prepared while the first start makes its prefix. It
// takes no input: nothing can be done meanwhile but wait.
class PreparingWineWindow : public PlayView {
public:
    void preparingWine(bool shown) override;

private:
    QLabel m_label;
};
