# The shell's screens with the whole game; the ending screen's feed and the sponsor's pages come from the
# download tests' local server, started by the tool on 127.0.0.1; the program's screens come through the
# menu tests' headless run of the program, with the fixture's recording sound player.
target_link_libraries(shellshots PRIVATE game zv_fixture_game)
target_sources(shellshots PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/LocalHttpServer.cpp"
                                  "${PROJECT_SOURCE_DIR}/tests/game/MenuFlow.cpp")
target_include_directories(shellshots PRIVATE "${PROJECT_SOURCE_DIR}/tests")
