#include "tests/support/render/GlTestDevice.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string>
#include <vector>

// The GL driver, LLVM and the display libraries keep allocations for the life of the process; they are
// not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libEGL_mesa\nleak:libEGL.so\nleak:libglapi\n"
           "leak:libGLESv2\nleak:libGLdispatch\nleak:libSDL2\nleak:libX11\nleak:libxcb\nleak:libdrm\n"
           "leak:libexpat\nleak:libwayland\nleak:libdbus\nleak:libgbm\n"
           // Kept in thread-local state, which the checker skips here (below).
           "leak:libglib\nleak:libcrypto\n"
           // What the dynamic loader keeps for the driver's modules, reachable only from thread-local blocks.
           "leak:_dl_map_object_deps\nleak:add_to_global_resize\nleak:dl_open_worker\nleak:_dl_new_object\n"
           "leak:_dl_allocate_tls\nleak:_dl_resize_dtv\nleak:_dl_update_slotinfo\nleak:_dl_check_map_versions\n"
           "leak:__tls_get_addr\n";
}

// The leak checker's reading of the driver's dynamic thread-local blocks is unreliable: in some layouts of
// a test binary it follows a block that is not one and stops with "Tracer caught signal 11" after every
// test passed. It skips thread-local memory in the binaries that open the GL device; the loader's own
// records, kept there, are suppressed above.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }

namespace render::testing {

namespace {
int Collect(struct dl_phdr_info* info, size_t, void* data) {
    if (info->dlpi_name && info->dlpi_name[0]) static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
    return 0;
}

// Marks every loaded module as never to be unloaded: a driver unloaded at shutdown leaves its
// allocations without a module name, and no suppression can match them.
void PinLoadedModules() {
    std::vector<std::string> names;
    dl_iterate_phdr(Collect, &names);
    for (const auto& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
}  // namespace

std::unique_ptr<GlDevice> OpenOffscreenDevice(std::string* error) { return OpenOffscreenDevice(WindowOptions{}, error); }

std::unique_ptr<GlDevice> OpenOffscreenDevice(WindowOptions window, std::string* error) {
    // Tests leave no shader cache behind in the home folder; the cache's writer thread and the modules
    // it loads late also confuse the leak checker at exit.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
#if defined(__SANITIZE_THREAD__)
    // The software rasteriser's worker threads synchronise in ways the race checker cannot see; under it
    // they render on the calling thread instead.
    setenv("LP_NUM_THREADS", "0", 0);
#endif
    window.hidden = true;
    window.resizable = false;
    auto device = GlDevice::Open(window, error);
    if (device) PinLoadedModules();
    return device;
}

GlDevice* SharedOffscreenDevice() { return SharedOffscreenDevice(WindowOptions{}); }

GlDevice* SharedOffscreenDevice(const WindowOptions& window) {
    static std::unique_ptr<GlDevice> device = [&window] {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto d = OpenOffscreenDevice(window);
        if (d) SetCurrentDevice(d.get());
        return d;
    }();
    return device.get();
}

}  // namespace render::testing
