# The save store's crash test: a child process that saves in a loop is killed at seeded points,
# and the file it leaves must load as the last completed record or the interrupted one.
add_executable(bw_save_crash ${CMAKE_CURRENT_LIST_DIR}/crash/save_crash_main.cpp)
target_link_libraries(bw_save_crash PRIVATE bw_game)
bw_warnings(bw_save_crash)
# The wallet goes through the real codec; the framed record would expose a torn or mixed file.
foreach(_bw_record wallet framed)
  add_test(NAME save_store_crash_${_bw_record}
    COMMAND bw_save_crash --record ${_bw_record} --rounds 300 --seed 1729 --dir ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(save_store_crash_${_bw_record} PROPERTIES TIMEOUT 120)
endforeach()
