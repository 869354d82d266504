# The reference-serializer peer (mono) and its self-tests. Builds peer.exe and the golden save
# streams into ${CMAKE_BINARY_DIR}/interop/ and publishes where they are for the C++ interop
# tests (see tests/interop/README.md). Without mcs or mono it adds nothing but says so, and
# bw_interop_attach() then defines empty paths so those tests can skip.

find_program(BW_MCS mcs)
find_program(BW_MONO mono)

set(BW_INTEROP_DIR ${CMAKE_BINARY_DIR}/interop CACHE INTERNAL "Build folder of the reference peer")

if(NOT BW_MCS OR NOT BW_MONO)
  message(STATUS "interop: mcs or mono not found (Debian: mono-devel); reference peer and interop tests left out")
  set(BW_INTEROP_ENABLED OFF CACHE INTERNAL "Reference peer available")
  set(BW_INTEROP_MONO "" CACHE INTERNAL "mono runtime for the reference peer")
  set(BW_INTEROP_PEER "" CACHE INTERNAL "Reference peer executable")
  set(BW_INTEROP_GOLDEN "" CACHE INTERNAL "Golden save streams written by the peer")
else()
  set(BW_INTEROP_ENABLED ON CACHE INTERNAL "Reference peer available")
  set(BW_INTEROP_MONO ${BW_MONO} CACHE INTERNAL "mono runtime for the reference peer")
  set(BW_INTEROP_PEER ${BW_INTEROP_DIR}/peer.exe CACHE INTERNAL "Reference peer executable")
  set(BW_INTEROP_GOLDEN ${BW_INTEROP_DIR}/golden CACHE INTERNAL "Golden save streams written by the peer")

  set(_bw_peer_src ${CMAKE_CURRENT_LIST_DIR}/peer)
  # The records go alone into Assembly-CSharp.dll: the assembly's name is the library name
  # written into every stream, so it must be exactly the game's.
  add_custom_command(OUTPUT ${BW_INTEROP_DIR}/Assembly-CSharp.dll
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BW_INTEROP_DIR}
    COMMAND ${BW_MCS} -warnaserror+ -target:library -out:${BW_INTEROP_DIR}/Assembly-CSharp.dll
            ${_bw_peer_src}/Records.cs
    DEPENDS ${_bw_peer_src}/Records.cs
    COMMENT "interop: compiling the record classes (Assembly-CSharp.dll)" VERBATIM)
  add_custom_command(OUTPUT ${BW_INTEROP_PEER}
    COMMAND ${BW_MCS} -warnaserror+ -out:${BW_INTEROP_PEER} -r:${BW_INTEROP_DIR}/Assembly-CSharp.dll
            ${_bw_peer_src}/Peer.cs
    DEPENDS ${_bw_peer_src}/Peer.cs ${BW_INTEROP_DIR}/Assembly-CSharp.dll
    COMMENT "interop: compiling the reference peer (peer.exe)" VERBATIM)
  # Golden files exist after a plain build too, so a C++ test run outside ctest finds them.
  add_custom_command(OUTPUT ${BW_INTEROP_DIR}/golden.stamp
    COMMAND ${BW_MONO} ${BW_INTEROP_PEER} write ${BW_INTEROP_GOLDEN}
    COMMAND ${CMAKE_COMMAND} -E touch ${BW_INTEROP_DIR}/golden.stamp
    DEPENDS ${BW_INTEROP_PEER} ${BW_INTEROP_DIR}/Assembly-CSharp.dll
    COMMENT "interop: writing the golden save streams" VERBATIM)
  add_custom_target(bw_interop_peer ALL DEPENDS ${BW_INTEROP_DIR}/golden.stamp)

  add_test(NAME interop.peer_golden COMMAND ${BW_MONO} ${BW_INTEROP_PEER} write ${BW_INTEROP_GOLDEN})
  set_tests_properties(interop.peer_golden PROPERTIES FIXTURES_SETUP interop_golden TIMEOUT 120)

  add_test(NAME interop.peer_selfcheck COMMAND ${BW_MONO} ${BW_INTEROP_PEER} check ${BW_INTEROP_GOLDEN})
  set_tests_properties(interop.peer_selfcheck PROPERTIES FIXTURES_REQUIRED interop_golden TIMEOUT 120)

  add_test(NAME interop.peer_cli COMMAND ${CMAKE_COMMAND}
    -DMONO=${BW_MONO} -DPEER=${BW_INTEROP_PEER} -DGOLDEN=${BW_INTEROP_GOLDEN}
    -DWORK=${BW_INTEROP_DIR}/cli-work -P ${CMAKE_CURRENT_LIST_DIR}/cli_check.cmake)
  set_tests_properties(interop.peer_cli PROPERTIES FIXTURES_REQUIRED interop_golden TIMEOUT 120)
endif()

# bw_interop_attach(target): gives a C++ test program the peer's paths as string macros
# BW_INTEROP_MONO, BW_INTEROP_PEER, BW_INTEROP_GOLDEN (empty when the peer is unavailable) and
# builds the peer and golden files before it.
function(bw_interop_attach target)
  target_compile_definitions(${target} PRIVATE
    BW_INTEROP_MONO="${BW_INTEROP_MONO}" BW_INTEROP_PEER="${BW_INTEROP_PEER}"
    BW_INTEROP_GOLDEN="${BW_INTEROP_GOLDEN}")
  if(TARGET bw_interop_peer)
    add_dependencies(${target} bw_interop_peer)
  endif()
endfunction()

# The game's save codec against the peer (save_interop_test.cpp and any other .cpp here): golden
# files read and rewritten byte for byte, and files written by the game read by the peer. Built
# without mono too; its tests then skip.
file(GLOB _bw_interop_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
if(_bw_interop_tests)
  add_executable(test_interop ${_bw_interop_tests})
  target_link_libraries(test_interop PRIVATE bw_content)
  bw_test_program(test_interop)
  bw_interop_attach(test_interop)
  gtest_discover_tests(test_interop DISCOVERY_MODE PRE_TEST TEST_PREFIX interop.
    PROPERTIES FIXTURES_REQUIRED interop_golden TIMEOUT 300)
endif()
