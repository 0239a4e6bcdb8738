# The contact sheets need the runtime only: movies, the display tree and the headless host.
target_link_libraries(contactsheet PRIVATE runtime)

# A movie file given by path is rendered; a broken one is reported as the movie reader words it.
add_test(NAME ContactSheetRendersAMovieFile
         COMMAND contactsheet ${CMAKE_CURRENT_BINARY_DIR}/contactsheet-check ${PROJECT_SOURCE_DIR}/tests/fixtures/movies/Scene.svg)
set_tests_properties(ContactSheetRendersAMovieFile PROPERTIES PASS_REGULAR_EXPRESSION "Scene-symbols\\.png.*Scene\\.png")
add_test(NAME ContactSheetReportsABrokenMovieFile
         COMMAND contactsheet ${CMAKE_CURRENT_BINARY_DIR}/contactsheet-check ${PROJECT_SOURCE_DIR}/tests/fixtures/movies/Unclosed.svg)
set_tests_properties(ContactSheetReportsABrokenMovieFile PROPERTIES PASS_REGULAR_EXPRESSION
                     "contactsheet: Unclosed\\.svg:4: <symbol id=\"Door\">: left open \\(not well-formed XML: Start-end tags mismatch at line 7\\)")
