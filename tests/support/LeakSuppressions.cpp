// Caches that system libraries keep for the life of the process, which LeakSanitizer would report as
// leaks in a sanitizer build; read by the sanitizer's runtime only. Linked into every test binary and, in
// a sanitizer build, every tool, since tools run as tests too.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpango\nleak:libdbus-1.so\nleak:libGLX_mesa\nleak:swrast_dri\nleak:libGL.so\n"
           "leak:libSDL2-2.0.so\n";
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
