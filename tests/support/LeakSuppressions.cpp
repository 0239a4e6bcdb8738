// Caches that system libraries keep for the life of the process, which LeakSanitizer would report as
// leaks in a sanitizer build; read by the sanitizer's runtime only. Linked into every test binary and, in
// a sanitizer build, every tool, since tools run as tests too.
//
// cairo keeps the patterns it frees in small pools that all threads share. While the picture warm-up's
// worker draws beside the main thread, a few of them (a handful per program run: 14 over a whole
// walkthrough with a restart, none with the worker switched off) are no longer found at exit. cairo is
// built without frame pointers, so the sanitizer's quick stacks end inside it and only its name is left
// to tell them by.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpango\nleak:libdbus-1.so\nleak:libGLX_mesa\nleak:swrast_dri\nleak:libGL.so\n"
           "leak:libSDL2-2.0.so\nleak:libcairo.so\n";
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
