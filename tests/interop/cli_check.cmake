# The peer's command line as the C++ tests use it: dump, roundtrip and write, plus the failures
# a caller must be able to tell apart (exit 1 with a message, 2 for bad usage).
# Run with -DMONO=... -DPEER=... -DGOLDEN=... -DWORK=... -P cli_check.cmake

set(failures 0)
macro(fail msg)
  message(SEND_ERROR "${msg}")
  math(EXPR failures "${failures} + 1")
endmacro()

function(peer out_rc out_stdout out_stderr)
  execute_process(COMMAND ${MONO} ${PEER} ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE so ERROR_VARIABLE se)
  set(${out_rc} "${rc}" PARENT_SCOPE)
  set(${out_stdout} "${so}" PARENT_SCOPE)
  set(${out_stderr} "${se}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Round trip through the command line keeps the bytes, and the dump of the copy is the same text.
foreach(name GameStateModel_shared OfflineEarning_many WarehouseModel_strings AchievementSaveModel StoreModel_ambiguous)
  peer(rc out err roundtrip ${GOLDEN}/${name}.txt ${WORK}/${name}.txt)
  if(NOT rc EQUAL 0)
    fail("roundtrip ${name}: exit ${rc}: ${err}")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${GOLDEN}/${name}.txt ${WORK}/${name}.txt RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    fail("roundtrip ${name}: bytes differ")
  endif()
  peer(rc1 dump1 err1 dump ${GOLDEN}/${name}.txt)
  peer(rc2 dump2 err2 dump ${WORK}/${name}.txt)
  if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0 OR NOT dump1 STREQUAL dump2)
    fail("dump ${name}: differs after roundtrip (exit ${rc1}/${rc2})")
  endif()
endforeach()

# The dump states the root type first and prints the raw DateTime bits, kind included.
peer(rc out err dump ${GOLDEN}/GameStateModel_ambiguous.txt)
if(NOT out MATCHES "^root = Brindlewick.GameStateModel\n" OR NOT out MATCHES "\nCloseDateTime = 0xC8DBD826F2FBC400\n")
  fail("dump GameStateModel_ambiguous: unexpected text:\n${out}")
endif()

# A second write of unchanged content rewrites nothing (other tests may be reading the files).
peer(rc out err write ${WORK}/golden)
peer(rc2 out2 err2 write ${WORK}/golden)
if(NOT rc EQUAL 0 OR NOT out2 MATCHES "\\(0 changed\\)")
  fail("write twice: exit ${rc}, second run said: ${out2}")
endif()

# Failures: a missing file, a cut-off stream, no command.
peer(rc out err dump ${WORK}/no-such-file.txt)
if(NOT rc EQUAL 1 OR NOT err MATCHES "^error: ")
  fail("dump of a missing file: exit ${rc}, stderr: ${err}")
endif()
execute_process(COMMAND head -c 100 ${GOLDEN}/GameStateModel.txt OUTPUT_FILE ${WORK}/cut.txt)
file(SIZE ${WORK}/cut.txt cut_size)
peer(rc out err dump ${WORK}/cut.txt)
if(NOT cut_size EQUAL 100 OR NOT rc EQUAL 1 OR NOT err MATCHES "^error: ")
  fail("dump of a cut-off stream (${cut_size} bytes): exit ${rc}, stderr: ${err}")
endif()
peer(rc out err)
if(NOT rc EQUAL 2)
  fail("no command: exit ${rc}")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} peer command-line checks failed")
endif()
message(STATUS "peer command-line checks passed")
