#pragma once

// Fontconfig reads its configuration and its font caches the first time anyone asks it for a
// font: some 6 ms of parsing before the window's first text can be measured. Asked on a thread
// of its own as soon as the window's module starts, that work runs while Qt starts its platform
// and the window is built, and Qt then finds the configuration made. Fontconfig makes its
// default configuration once, atomically: a thread that is late costs time, never a wrong
// font.
void Warm_Up_Font_Config();
