# Configures and builds the fuzz targets in a build of their own with clang, so the
# normal test build runs them without a second full build: only the libraries they link are
# compiled. Usage: cmake -DSOURCE_DIR=.. -DBINARY_DIR=.. -DCLANGXX=.. [-DWERROR=ON] [-DLAUNCHER=ccache]
# -P build.cmake
# -O1 with line tables: quick to build, fast enough to fuzz, and crash reports name file and line.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G Ninja
    -DCMAKE_CXX_COMPILER=${CLANGXX} "-DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}"
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1"
    -DBW_FUZZ=ON -DBW_WERROR=${WERROR} -DBW_DEV_TOOLS=ON
    -DBW_BUILD_TESTS=OFF -DBW_BUILD_BENCH=OFF -DBW_BUILD_SDL=OFF
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the fuzz build did not configure")
endif()
# As many jobs as the build that runs this was asked for (BW_JOBS), else one per core.
if(DEFINED ENV{BW_JOBS})
  set(jobs $ENV{BW_JOBS})
else()
  cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} -j ${jobs}
    --target bw_fuzz_nrbf_reader bw_fuzz_save_load bw_fuzz_remote_answers
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the fuzz targets did not build")
endif()
