# The pilot's x64 DLL in a host program of another file name: a Win32 host
# copied under NAME, a name the DLL's import does not give, the DLL taken
# from the pilot's zip, and the digest set's traces run through it. The DLL
# binds the host's functions from whichever program loaded it.
#   cmake -DWINE=wine64 -DHOST=host.exe -DNAME=other.exe -DPILOT=velbrik-windows.zip -DWORK=DIR -P renamed-host.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${PILOT} WORKING_DIRECTORY ${WORK}/zip RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${WORK}/zip/x64/Velbrik.dll)
  message(FATAL_ERROR "${PILOT} gives no x64/Velbrik.dll")
endif()
# No Velbrik.dll beside the renamed host: the one from the zip is the one loaded.
file(COPY_FILE ${HOST} ${WORK}/${NAME})
execute_process(
  COMMAND ${CMAKE_COMMAND} "-DRUNNER=${WINE} ${WORK}/${NAME} --plugin ${WORK}/zip/x64/Velbrik.dll"
          -DWORK=${WORK}/traces -P ${CMAKE_CURRENT_LIST_DIR}/../digests/check.cmake
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the renamed host's traces differ from the digest set's")
endif()
