# Runs one fuzz target for a bounded time on its corpus (kept in the build tree, so it grows
# from run to run), seeded first with every file in the SEEDS folders that exist.
# Usage: cmake -DFUZZER=.. -DWORK=.. -DSEEDS="dir;dir" -DSECONDS=60 -P run.cmake
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
foreach(dir IN LISTS SEEDS)
  file(GLOB seeds LIST_DIRECTORIES false ${dir}/*)
  if(seeds)
    file(COPY ${seeds} DESTINATION ${WORK}/corpus)
  endif()
endforeach()
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -rss_limit_mb=1024 -malloc_limit_mb=256
    -timeout=10 -error_exitcode=1 -artifact_prefix=${WORK}/artifacts/ -print_final_stats=1 ${WORK}/corpus
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE found)
if(NOT found EQUAL 0)
  message(FATAL_ERROR "${FUZZER} found a failing input; it is in ${WORK}/artifacts/")
endif()
