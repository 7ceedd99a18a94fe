#include "launcher/SoundLibraryMessages.h"

#include <dlfcn.h>

namespace launcher {
namespace {

// ALSA's handler type and setter (alsa/error.h), looked up at run time: SDL opens the
// library the same way, so the project needs no ALSA headers and the handler reaches the
// very library instance SDL then uses.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void setSoundLibraryMessagesQuiet(bool quiet)
{
    // Kept open for the life of the process, so the handler stays installed.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    // A null handler puts ALSA's own (printing to stderr) back.
    if (setHandler) setHandler(quiet ? &dropAlsaMessage : nullptr);
}

} // namespace launcher
