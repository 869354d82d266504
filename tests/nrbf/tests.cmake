# The reader's fuzz run: built with clang outside this build, bounded in time, once per
# normal build (the sanitizer build already runs the unit tests under ASan/UBSan).
if(NOT BW_SANITIZE AND TARGET test_nrbf)
  add_test(NAME nrbf_reader_fuzz
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/fuzz/run_fuzz.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}
            $<TARGET_FILE:test_nrbf> 60)
  # Seeded with the peer's golden files too, when mono is there to write them.
  set_tests_properties(nrbf_reader_fuzz PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600
    FIXTURES_REQUIRED interop_golden)
endif()
