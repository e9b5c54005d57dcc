# The POSIX build: the plug-in as a shared library, which exports only its own
# entry points and leaves the host's functions to whoever loads it; then the
# stand-in host, its programs, the tests and benchmarks.
include(cmake/module.cmake)
add_library(Velbrik SHARED $<TARGET_OBJECTS:velbrik_objects>)
set_target_properties(Velbrik PROPERTIES PREFIX "" LINK_DEPENDS ${CMAKE_SOURCE_DIR}/module/exports.map)
target_link_options(Velbrik PRIVATE -Wl,--version-script=${CMAKE_SOURCE_DIR}/module/exports.map)
add_library(velbrik_game STATIC $<TARGET_OBJECTS:velbrik_objects>)
if(VELBRIK_MODULE_ONLY)
  return()
endif()

# What the neutral parts build for this platform: the host core as a shared
# library, PNG and GIF writers, the SDL cockpit.
set(VELBRIK_STANDIN_LIBRARY SHARED)
set(VELBRIK_IMAGE_WRITERS png gif)
set(VELBRIK_SHELLS sdl)

# A program's part that is the platform's: here, the plug-in built before it.
function(velbrik_program target)
  add_dependencies(${target} Velbrik)
endfunction()

add_subdirectory(standin)
add_subdirectory(apps)
include(cmake/install.cmake)

if(VELBRIK_TESTS)
  enable_testing()
  add_subdirectory(tests)
endif()
if(VELBRIK_FUZZ)
  add_subdirectory(tests/fuzz)
endif()
if(VELBRIK_BENCH AND NOT VELBRIK_FUZZ)
  add_subdirectory(bench)
endif()
