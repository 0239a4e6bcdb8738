// The entry point of every test binary: the same quiet, deviceless setting whether CTest or a person runs it.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "runtime/core/Trace.h"

int main(int argc, char** argv) {
#if defined(__SANITIZE_ADDRESS__)
    // SDL loads these at run time and unloads them when it quits; kept loaded, their leaks carry their names
    // and the suppressions above find them.
    for (const char* library : {"libdbus-1.so.3", "libGL.so.1", "libGLX_mesa.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    }
#endif
    // Soft warnings would bury the test output; ZV_TRACE=on shows them.
    const char* trace = std::getenv("ZV_TRACE");
    runtime::Trace::setQuiet(trace == nullptr || std::string(trace) != "on");
    // No test plays sound through a real device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
