# The Win32 host leaves the user's pointer where it is unless asked
# (VELBRIK_MOVE_CURSOR): the platform's cursor is not moved by a session that
# moves the host's, and the trace is the same either way.
#   cmake -DRUNNER="wine64 host.exe" -DSCRIPT=SESSION -DWORK=DIR -P cursor.cmake
cmake_minimum_required(VERSION 3.25)
separate_arguments(runner UNIX_COMMAND "${RUNNER}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# Each case: the environment (variables separated by spaces), then what the
# report at exit must match.
set(cases "VELBRIK_CURSOR_REPORT=1|moved 0 times" "VELBRIK_MOVE_CURSOR=1 VELBRIK_CURSOR_REPORT=1|moved [1-9][0-9]* times")
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 environment)
  list(GET case 1 expected)
  separate_arguments(environment UNIX_COMMAND "${environment}")
  math(EXPR n "${n} + 1")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${runner} --script ${SCRIPT} --trace t${n}.jsonl
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT errors MATCHES "the platform's cursor ${expected}\n")
    message(SEND_ERROR "${environment}: status ${status}, said '${errors}', not '... ${expected}'")
  endif()
endforeach()
file(READ ${WORK}/t1.jsonl first)
file(READ ${WORK}/t2.jsonl second)
if(NOT first STREQUAL second OR NOT first MATCHES "GetCursorPos")
  message(SEND_ERROR "the traces differ with the cursor moved, or read no cursor")
endif()
