# The window back end's tests, in a program of their own (they need SDL).

set(_bw_sdl_tests ${CMAKE_CURRENT_LIST_DIR})
file(GLOB _bw_sdl_srcs CONFIGURE_DEPENDS ${_bw_sdl_tests}/*.cpp)
list(REMOVE_ITEM _bw_sdl_srcs ${_bw_sdl_tests}/window_smoke.cpp)
add_executable(test_sdl ${_bw_sdl_srcs})
# The sound tests ask the mixer directly what it plays.
find_package(SDL2_mixer REQUIRED CONFIG)
target_link_libraries(test_sdl PRIVATE bw_sdl bw_content SDL2_mixer::SDL2_mixer)
bw_test_program(test_sdl)

# No display server needed: SDL's dummy video and audio drivers, the software renderer.
set(_bw_sdl_env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
gtest_discover_tests(test_sdl DISCOVERY_MODE PRE_TEST
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  PROPERTIES TIMEOUT 300 ENVIRONMENT "${_bw_sdl_env}")

# One run of the real window under a virtual X display; skipped when xvfb-run is missing.
add_executable(test_sdl_smoke ${_bw_sdl_tests}/window_smoke.cpp)
target_link_libraries(test_sdl_smoke PRIVATE bw_app SDL2_mixer::SDL2_mixer)
bw_test_program(test_sdl_smoke)
add_test(NAME sdl_window_smoke
  COMMAND sh -c "command -v xvfb-run >/dev/null 2>&1 || { echo 'xvfb-run missing: skipped'; exit 77; }; exec env -u SDL_VIDEODRIVER xvfb-run -a \"$0\"" $<TARGET_FILE:test_sdl_smoke>)
set(_bw_smoke_env BW_REAL_WINDOW=1 SDL_AUDIODRIVER=dummy)
if(BW_SANITIZE)
  # Under X, SDL loads the X libraries and D-Bus at run time and unloads them at exit, leaving
  # their small one-off allocations without names to suppress by. The same code runs with the
  # leak checker in test_sdl (dummy driver), which needs no suppressions.
  list(APPEND _bw_smoke_env ASAN_OPTIONS=detect_leaks=0)
endif()
set_tests_properties(sdl_window_smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 ENVIRONMENT "${_bw_smoke_env}")
