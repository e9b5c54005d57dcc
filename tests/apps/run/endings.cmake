# The three ways a host's session with the module ends, through a runner: the
# host unloads the module (its entry's detach unregisters the mode); the
# process exits with the module loaded (the entry hears of it and calls
# nothing of the host); the host calls opcDLLExit itself and then unloads
# (the mode unregistered once, not again at the detach). Nothing is said on
# standard error: a host reports a module that calls it as the process ends.
#   cmake -DRUNNER="COMMAND" [-DPLUGIN=DLL] -DWORK=DIR -P endings.cmake
cmake_minimum_required(VERSION 3.25)
separate_arguments(runner UNIX_COMMAND "${RUNNER}")
if(PLUGIN)
  list(APPEND runner --plugin ${PLUGIN})
endif()
set(loaded "[\"@\",\"load\"]\n[\"InitLib\"]\n[\"GetProcAddress\",\"ExitModule\"]\n[\"GetProcAddress\",\"opcDLLExit\"]\n")
string(APPEND loaded "[\"oapiRegisterMFDMode\",\"Velbrik\",49]\n[\"@\",\"open\",64,64]\n[\"MFD\",64,64]\n[\"=\",0]\n")
# The script's last line, then the trace after the open.
set(cases
  "end unload|[\"@\",\"unload\"]\n[\"~MFD\"]\n[\"oapiUnregisterMFDMode\",1]\n"
  "end exit|[\"@\",\"exit\"]\n"
  "end opcDLLExit|[\"@\",\"opcDLLExit\"]\n[\"oapiUnregisterMFDMode\",1]\n[\"@\",\"unload\"]\n[\"~MFD\"]\n"
  "close|[\"@\",\"close\"]\n[\"~MFD\"]\n[\"@\",\"unload\"]\n[\"oapiUnregisterMFDMode\",1]\n")
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 last)
  list(GET case 1 expected)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  file(WRITE ${WORK}/s.session "open 64 64\n${last}\n")
  execute_process(COMMAND ${runner} --script s.session --trace t.jsonl
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE errors)
  file(READ ${WORK}/t.jsonl trace)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "" OR NOT trace STREQUAL "${loaded}${expected}")
    message(SEND_ERROR "'${last}': status ${status} ${errors}, traced:\n${trace}\nnot:\n${loaded}${expected}")
  endif()
endforeach()
