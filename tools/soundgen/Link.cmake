# The sound generator needs only libvorbisenc and the runtime's header-only error types, so that it builds
# even while the game does not.
pkg_check_modules(SOUNDGEN_VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
target_include_directories(soundgen PRIVATE "${PROJECT_SOURCE_DIR}/src")
target_link_libraries(soundgen PRIVATE PkgConfig::SOUNDGEN_VORBIS)
