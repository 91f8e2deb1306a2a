/*
 * Loads the decoder module on first use and hands out the one Decoder that it provides.
 */
#include "platform/media/decoder.h"

#include <filesystem>

#include <dlfcn.h>

#include "platform/base/error.h"

namespace marchland {
namespace {

const Decoder& LoadModule() {
    // Built from the executable's own path, so the working directory does not matter.
    const auto path = std::filesystem::read_symlink("/proc/self/exe").replace_filename("marchland_decoder.so");
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    void* entry = module ? dlsym(module, "MarchlandDecoder") : nullptr;
    // One test covers both steps, as dlerror tells of whichever failed last.
    if (!entry) Fail("the media decoder cannot be loaded: {}", dlerror());
    return *reinterpret_cast<decltype(&MarchlandDecoder)>(entry)();
}

}  // namespace

const Decoder& Decoder::Get() {
    // Initialised once, even when threads race here; if loading throws, the next call tries again.
    static const Decoder& decoder = LoadModule();
    return decoder;
}

}  // namespace marchland
