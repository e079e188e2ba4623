#pragma once

#include <dlfcn.h>

// libfiu's control calls, present only when the test runs under `fiu-run -x`, which lets a test
// make chosen calls fail only while the code under test runs.
struct Fiu {
    using Enable = int (*)(const char* name, int failnum, void* failinfo, unsigned flags);
    using Disable = int (*)(const char* name);
    bool available() const { return enable && disable; }
    Enable enable = reinterpret_cast<Enable>(dlsym(RTLD_DEFAULT, "fiu_enable"));
    Disable disable = reinterpret_cast<Disable>(dlsym(RTLD_DEFAULT, "fiu_disable"));
};
