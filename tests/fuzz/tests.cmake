# The fuzz targets, built with clang beside this build and run for a bounded time by CTest.
# A build that is itself the fuzz build (BW_FUZZ) has the targets already.
if(BW_FUZZ)
  return()
endif()
find_program(BW_CLANGXX NAMES clang++ clang++-14)
if(NOT BW_CLANGXX)
  message(STATUS "fuzz: clang++ not found (Debian: clang libclang-rt-14-dev); the fuzz runs are left out")
  return()
endif()

set(_bw_fuzz_dir ${CMAKE_BINARY_DIR}/fuzz)
add_test(NAME fuzz.build COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${_bw_fuzz_dir}
  -DCLANGXX=${BW_CLANGXX} -DWERROR=${BW_WERROR} "-DLAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}"
  -P ${CMAKE_CURRENT_LIST_DIR}/build.cmake)
set_tests_properties(fuzz.build PROPERTIES FIXTURES_SETUP fuzz_targets TIMEOUT 1200 LABELS fuzz)

# Seeds: the streams the nrbf tests write (nrbf-corpus/) and the peer's save files.
add_test(NAME fuzz.nrbf_seeds COMMAND test_nrbf --gtest_filter=NrbfReader.*)
set_tests_properties(fuzz.nrbf_seeds PROPERTIES FIXTURES_SETUP fuzz_seeds LABELS fuzz)

# bw_fuzz_run(name target seeds...): a 60 s run of the target.
function(bw_fuzz_run name target)
  add_test(NAME fuzz.${name} COMMAND ${CMAKE_COMMAND} -DFUZZER=${_bw_fuzz_dir}/tests/fuzz/${target}
    -DWORK=${_bw_fuzz_dir}/${name} "-DSEEDS=${ARGN}" -DSECONDS=60 -P ${CMAKE_CURRENT_LIST_DIR}/run.cmake)
  # Seeded with the peer's golden files too, when mono is there to write them.
  set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 300 LABELS fuzz
    FIXTURES_REQUIRED "fuzz_targets;fuzz_seeds;interop_golden")
endfunction()
bw_fuzz_run(nrbf_reader bw_fuzz_nrbf_reader ${CMAKE_BINARY_DIR}/nrbf-corpus ${BW_INTEROP_GOLDEN})
bw_fuzz_run(save_load bw_fuzz_save_load ${CMAKE_BINARY_DIR}/nrbf-corpus ${BW_INTEROP_GOLDEN})
bw_fuzz_run(remote_answers bw_fuzz_remote_answers ${CMAKE_CURRENT_LIST_DIR}/seeds/remote_answers)
