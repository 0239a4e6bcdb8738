# The shell's screens with the whole game; the ending screen's feed comes from the download tests' local
# server, started by the tool on 127.0.0.1.
target_link_libraries(shellshots PRIVATE game)
target_sources(shellshots PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/LocalHttpServer.cpp")
target_include_directories(shellshots PRIVATE "${PROJECT_SOURCE_DIR}/tests")
