# The television flavour of the whole game.
target_link_libraries(tvshots PRIVATE game)

# Every focus mark of every scene in its start state can be reached by the remote's arrows.
add_test(NAME TvFocusMarksAreAllReachableByArrows COMMAND tvshots --marks ${CMAKE_CURRENT_BINARY_DIR}/tvshots-marks)
set_tests_properties(TvFocusMarksAreAllReachableByArrows PROPERTIES PASS_REGULAR_EXPRESSION "\n0 marks no arrow reaches")
