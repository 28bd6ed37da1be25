#include "ui/FontWarmUp.h"

#include <dlfcn.h>

#include <thread>

namespace plimo {

void StartFontWarmUp() {
    // The library Qt itself loads its fonts with; FcInit is safe to call from
    // several threads, the first complete load is the one kept.
    void* library = ::dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return;
    using FcInitFunction = int (*)();
    auto init = reinterpret_cast<FcInitFunction>(::dlsym(library, "FcInit"));
    if (init == nullptr) return;
    std::thread([init] { init(); }).detach();
}

}  // namespace plimo
