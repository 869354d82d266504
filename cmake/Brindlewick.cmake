# Shared build rules: warnings as errors on the project's own code, optional sanitizers,
# and one static library per top folder built from every source file under it.

if(BW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

function(bw_warnings target)
  # GCC 12 at -O3 reports string concatenations as overlapping copies (a known false positive).
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion -Wno-restrict -Werror)
endfunction()

# bw_library(NAME dir [DEPS ...]): a static library of every .cpp under dir.
function(bw_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/fuzz/")
  if(NOT srcs)
    # A folder with headers only (or none yet) still gives a target others can link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(BW_DEV_TOOLS)
    target_compile_definitions(${name} PUBLIC BW_DEV_TOOLS=1)
  endif()
  bw_warnings(${name})
endfunction()
