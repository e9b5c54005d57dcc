# The Windows builds. With VELBRIK_MODULE_ONLY (the windows-x86 and
# windows-x64 module presets), the plug-in as a DLL in the Microsoft C++ ABI
# (windows/). Otherwise the Win32 stand-in host (mingw-w64) over the neutral
# core, and the plug-in built beside it from this same source tree, with the
# module-only settings, for both processors; the 64-bit DLL is put beside the host.
if(VELBRIK_MODULE_ONLY)
  include(cmake/module.cmake)
  add_library(Velbrik SHARED $<TARGET_OBJECTS:velbrik_objects>)
  set_target_properties(Velbrik PROPERTIES PREFIX "")
  enable_testing()  # the DLL's checks
  add_subdirectory(windows)
  return()
endif()

set(VELBRIK_HOST_EXECUTABLE "velbrik-run-win32.exe" CACHE STRING
    "File name of the host executable: the Win32 stand-in host is built under it, and the plug-in imports from it")
set(VELBRIK_HOST_INCLUDE_DIR "" CACHE PATH "Passed to the plug-in's build (see windows/CMakeLists.txt)")
set(VELBRIK_HOST_IMPORT_LIBRARY "" CACHE FILEPATH "Passed to the plug-in's build (see windows/CMakeLists.txt)")

# The platform's calling convention and export marks, for the host's
# declarations (host/platform.h) as the platform's headers define them.
add_compile_definitions(WINAPI=__stdcall "DLLEXPORT=__declspec(dllexport)" DLLENTRY=)

# zlib linked in, as the C++ runtime is: the program imports the platform's
# own DLLs alone (FindZLIB would otherwise take the import library of a
# zlib1.dll that Windows does not have).
set(ZLIB_USE_STATIC_LIBS ON)
# What the neutral parts build for this platform: a static host core, PNG by
# the encoder of its own over zlib (no giflib), no cockpit.
set(VELBRIK_STANDIN_LIBRARY STATIC)
set(VELBRIK_IMAGE_WRITERS png)
set(VELBRIK_SHELLS "")

# A program's part that is the platform's: the host's exported functions
# (msvc_base.cpp, compiled into the program that exports them), under the
# executable name the plug-in imports from, with the C++ runtime and zlib
# linked in, so that it is one file to copy.
function(velbrik_program target)
  set(exports ${CMAKE_SOURCE_DIR}/standin/win32/host-exports.def)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/standin/win32/msvc_base.cpp)
  string(REGEX REPLACE "\\.[eE][xX][eE]$" "" name "${VELBRIK_HOST_EXECUTABLE}")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME "${name}" LINK_DEPENDS ${exports})
  target_link_options(${target} PRIVATE -static ${exports})
endfunction()

add_subdirectory(standin)
add_subdirectory(apps)

include(ExternalProject)
enable_testing()
foreach(arch x64 x86)
  set(dll_build ${CMAKE_BINARY_DIR}/dll-${arch})
  set(dlls ${dll_build}/bin/Velbrik.dll)
  if(arch STREQUAL x64)
    list(APPEND dlls ${dll_build}/bin/Crasher.dll ${dll_build}/bin/LoadCrasher.dll)  # for the crash test
  endif()
  ExternalProject_Add(velbrik_dll_${arch}
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${dll_build}
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/toolchains/windows-msvc-${arch}.cmake
      -DCMAKE_BUILD_TYPE=Release
      -DVELBRIK_MODULE_ONLY=ON
      -DVELBRIK_WERROR=${VELBRIK_WERROR}
      -DVELBRIK_HOST_EXECUTABLE=${VELBRIK_HOST_EXECUTABLE}
      -DVELBRIK_HOST_INCLUDE_DIR=${VELBRIK_HOST_INCLUDE_DIR}
      -DVELBRIK_HOST_IMPORT_LIBRARY=${VELBRIK_HOST_IMPORT_LIBRARY}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${dlls})
  # The DLL's own checks (exports, imports, entry point, code), run from here.
  add_test(NAME windows.dll-${arch} COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${dll_build} --output-on-failure)
endforeach()
ExternalProject_Add_Step(velbrik_dll_x64 beside_host
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_BINARY_DIR}/dll-x64/bin/Velbrik.dll ${CMAKE_BINARY_DIR}/bin/
  DEPENDEES build
  ALWAYS ON
  BYPRODUCTS ${CMAKE_BINARY_DIR}/bin/Velbrik.dll)
add_dependencies(velbrik-run velbrik_dll_x64)

add_subdirectory(tests/win32)

# The two Windows downloads: build/windows-x64/velbrik-windows.zip, the pilot's
# (both DLLs and the install text), and velbrik-windows-developer.zip (the
# Win32 stand-in host, its font with the font's licence, the text on running it).
set(pilot_zip ${CMAKE_BINARY_DIR}/velbrik-windows.zip)
set(developer_zip ${CMAKE_BINARY_DIR}/velbrik-windows-developer.zip)
set(dejavu /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)
set(dejavu_licence /usr/share/doc/fonts-dejavu-core/copyright)
add_custom_command(OUTPUT ${pilot_zip}
  COMMAND ${CMAKE_COMMAND} -DKIND=pilot -DOUT=${pilot_zip} -DSTAGE=${CMAKE_BINARY_DIR}/windows-zip
          -DX86=${CMAKE_BINARY_DIR}/dll-x86/bin/Velbrik.dll -DX64=${CMAKE_BINARY_DIR}/dll-x64/bin/Velbrik.dll
          -DHOST_NAME=${VELBRIK_HOST_EXECUTABLE} -DINSTALL_TEXT=${CMAKE_SOURCE_DIR}/windows/INSTALL.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/windows-zip.cmake
  DEPENDS velbrik_dll_x86 velbrik_dll_x64 ${CMAKE_BINARY_DIR}/dll-x86/bin/Velbrik.dll
          ${CMAKE_BINARY_DIR}/dll-x64/bin/Velbrik.dll ${CMAKE_SOURCE_DIR}/windows/INSTALL.txt
          ${CMAKE_SOURCE_DIR}/cmake/windows-zip.cmake
  COMMENT "Packing velbrik-windows.zip")
add_custom_command(OUTPUT ${developer_zip}
  COMMAND ${CMAKE_COMMAND} -DKIND=developer -DOUT=${developer_zip} -DSTAGE=${CMAKE_BINARY_DIR}/windows-developer-zip
          -DHOST=$<TARGET_FILE:velbrik-run> -DRUNNING_TEXT=${CMAKE_SOURCE_DIR}/windows/RUNNING.txt
          -DFONT=${dejavu} -DFONT_LICENCE=${dejavu_licence} -DSTRIP=${CMAKE_STRIP}
          -P ${CMAKE_SOURCE_DIR}/cmake/windows-zip.cmake
  DEPENDS velbrik-run ${CMAKE_SOURCE_DIR}/windows/RUNNING.txt ${CMAKE_SOURCE_DIR}/cmake/windows-zip.cmake
  COMMENT "Packing velbrik-windows-developer.zip")
add_custom_target(velbrik-windows-zip ALL DEPENDS ${pilot_zip} ${developer_zip})
find_program(VELBRIK_READOBJ NAMES llvm-readobj llvm-readobj-14)
add_test(NAME windows.zips
  COMMAND ${CMAKE_COMMAND} -DPILOT=${pilot_zip} -DDEVELOPER=${developer_zip}
          -DHOST=$<TARGET_FILE_NAME:velbrik-run> -DREADOBJ=${VELBRIK_READOBJ} -DWORK=${CMAKE_BINARY_DIR}/zips-read
          -P ${CMAKE_SOURCE_DIR}/tests/win32/zip-contents.cmake)
