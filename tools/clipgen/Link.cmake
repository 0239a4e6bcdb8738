# The clip generator needs only libtheoraenc and libogg, so that it builds even while the game does not.
pkg_check_modules(CLIPGEN_THEORA REQUIRED IMPORTED_TARGET theoraenc ogg)
target_link_libraries(clipgen PRIVATE PkgConfig::CLIPGEN_THEORA)
