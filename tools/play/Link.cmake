# The driver is a library as well as a program: the integration tests play scripts on the fixture game
# with it, and the program plays them on the whole game.
file(GLOB_RECURSE play_driver_sources CONFIGURE_DEPENDS "${folder}/*.cpp")
list(REMOVE_ITEM play_driver_sources "${folder}/main.cpp")
add_library(play_driver STATIC ${play_driver_sources})
target_include_directories(play_driver PUBLIC "${PROJECT_SOURCE_DIR}/tools")
target_link_libraries(play_driver PUBLIC game)
# The program keeps the rest of its sources (main.cpp, and what every tool takes) and links the driver.
get_target_property(play_sources play SOURCES)
list(REMOVE_ITEM play_sources ${play_driver_sources})
set_property(TARGET play PROPERTY SOURCES ${play_sources})
target_link_libraries(play PRIVATE play_driver)
