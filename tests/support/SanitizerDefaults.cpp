// Linked into every test program of a sanitizer build (ENGINE_SANITIZE). The off-screen
// OpenGL driver (Mesa) keeps a few hundred bytes of its configuration for good and is
// unloaded before the leak check runs, so its allocations could not even be named: the
// driver libraries stay loaded, and leaks inside them are not the project's to report.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libLLVM\n";
}

namespace {

const bool driversPinned = [] {
    for (const char* library : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
    return true;
}();

} // namespace
