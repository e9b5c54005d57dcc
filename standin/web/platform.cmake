# The browser build: no plug-ins, so the module is linked into the programs;
# the host core, the runner for node and the cockpit page. Its build-time tools
# and the Linux runner it is checked against come from a native build of this
# project beside it.
include(cmake/module.cmake)
add_library(velbrik_game STATIC $<TARGET_OBJECTS:velbrik_objects>)
if(VELBRIK_MODULE_ONLY)
  return()
endif()

include(cmake/native.cmake)
# What the neutral parts build for this platform: no image writers (no zlib or
# giflib here), the cockpit as a page.
set(VELBRIK_STANDIN_LIBRARY STATIC)
set(VELBRIK_IMAGE_WRITERS "")
set(VELBRIK_SHELLS web)

# A program's part that is the platform's: a program for node, on node's own
# file system and with its exit status when done; the wasm compiled as it
# loads, so no fetch is needed (node 18 and later has one that takes no file path).
function(velbrik_program target)
  set_target_properties(${target} PROPERTIES SUFFIX .js)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
                      -sWASM_ASYNC_COMPILATION=0)
endfunction()

add_subdirectory(standin)
add_subdirectory(apps)
if(VELBRIK_TESTS)
  enable_testing()
  add_subdirectory(tests/web)
endif()
