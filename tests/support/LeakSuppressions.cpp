// Caches that system libraries keep for the life of the process, which LeakSanitizer would report as
// leaks in a sanitizer build; read by the sanitizer's runtime only. Linked into every test binary and, in
// a sanitizer build, every tool, since tools run as tests too.
//
// cairo keeps the patterns it frees in small pools that all threads share. While the picture warm-up's
// worker draws beside the main thread, a few of them (a handful per program run: 14 over a whole
// walkthrough with a restart) are no longer found there at exit; every one is a pattern cairo made for a
// source being set (a colour, a raster, a group), never anything of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpango\nleak:libdbus-1.so\nleak:libGLX_mesa\nleak:swrast_dri\nleak:libGL.so\n"
           "leak:libSDL2-2.0.so\n"
           "leak:cairo_set_source_rgba\nleak:cairo_pop_group\nleak:runtime::TreePainter::paintRaster\n"
           "leak:runtime::TreePainter::paintIsolated\n";
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
