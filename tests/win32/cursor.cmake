# The Win32 host leaves the user's pointer where it is unless asked
# (VELBRIK_MOVE_CURSOR): a session runs the same with the platform's cursor
# moved or not, and its trace is the same either way.
#   cmake -DRUNNER="wine64 host.exe" -DSCRIPT=SESSION -DWORK=DIR -P cursor.cmake
cmake_minimum_required(VERSION 3.25)
separate_arguments(runner UNIX_COMMAND "${RUNNER}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(n 1 2)
  # The first run as the host runs by default, the second with the cursor moved.
  set(environment VELBRIK_NOTHING=1)
  if(n EQUAL 2)
    set(environment VELBRIK_MOVE_CURSOR=1)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${runner} --script ${SCRIPT} --trace t${n}.jsonl
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "${environment}: status ${status}, said '${errors}'")
  endif()
endforeach()
file(READ ${WORK}/t1.jsonl first)
file(READ ${WORK}/t2.jsonl second)
if(NOT first STREQUAL second OR NOT first MATCHES "GetCursorPos")
  message(SEND_ERROR "the traces differ with the cursor moved, or read no cursor")
endif()
