# The contact sheets need the runtime only: movies, the display tree and the headless host.
target_link_libraries(contactsheet PRIVATE runtime)
