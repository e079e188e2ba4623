#pragma once

#include "ui_directx_screen.h"
#include "ui_keyboard_screen.h"
#include "ui_options_screen.h"
#include "ui_tform1.h"

// The window's controls by the names of its forms: the window's own and the welcome screen's,
// built with the window, and the controls of the three screens the welcome screen opens, built
// into their panels later (TForm1::buildScreens). Until then those are null.
struct FormControls : Ui::TForm1, Ui::OptionsScreen, Ui::KeyboardScreen, Ui::DirectXScreen {};
