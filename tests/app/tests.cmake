# test_app reads the reference peer's golden save files. This file is included before the
# interop one defines bw_interop_attach, so the call waits for the end of the folder.
if(TARGET test_app)
  function(_bw_app_attach_interop)
    if(COMMAND bw_interop_attach)
      bw_interop_attach(test_app)
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} CALL _bw_app_attach_interop)
endif()
