#include "app/window/font_config_warm_up.h"

#include <fontconfig/fontconfig.h>
#include <system_error>
#include <thread>

void Warm_Up_Font_Config() {
    // Never waited for: it ends long before the window closes, and the program may end first.
    try {
        std::thread([] { (void)FcInit(); }).detach();
    } catch (const std::system_error&) {
        // Without a thread Qt reads the configuration itself, as it would anyway.
    }
}
