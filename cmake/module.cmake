# The module: compiled once, linked both as the plug-in and as a library for tests.
# It needs nothing but a C++ compiler. Each platform's platform.cmake links the
# objects as the plug-in it loads (standin/PLATFORM/platform.cmake).
add_library(velbrik_objects OBJECT
  module/entry.cpp
  game/frame.cpp
  game/bricks.cpp
  game/motion.cpp
  game/collision.cpp
  game/controls.cpp
  draw/text.cpp
  draw/paddle_ball.cpp
  draw/surface.cpp)
set_target_properties(velbrik_objects PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
# sin and cos stay separate calls: merging them into one sincos call is up to
# each compiler and must not decide the bits of a rebound.
target_compile_options(velbrik_objects PRIVATE -fno-exceptions -fno-builtin-sin -fno-builtin-cos)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # No unique symbols: they would keep the plug-in loaded after it is closed.
  target_compile_options(velbrik_objects PRIVATE -fno-gnu-unique)
endif()
