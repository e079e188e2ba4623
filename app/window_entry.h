#pragma once

#include "app/cli/command_line.h"

// The modes that show boxes (the window, a removal without --yes) live in a module of their
// own, orvek-setup-window.so, so that the modes without boxes start on Qt Core alone: Qt Gui
// and Widgets are loaded only when a box or the window is shown.

// The module's one entry point: runs the mode of commandLine that shows boxes, with argv
// main()'s own, and gives the program's exit status. Module and program come from one build.
extern "C" int orvek_setup_window_main(const CommandLine& commandLine, char** argv);
using WindowEntry = decltype(&orvek_setup_window_main);
inline constexpr const char* WindowEntryName = "orvek_setup_window_main";
