# A module that faults in the cockpit (velbrik-play, on an X display): exit
# status 3 and the fault named, the log and the recorded session kept up to the
# operation the module faulted in, and nothing else left behind; a hung call
# ended by SIGINT or SIGTERM; and a module that cannot be loaded, named before
# any output is made. Drawing on handles that are no surface or between
# repaints is warned about, once per kind, and fails only a --strict run. (A
# display 33 wide registers more modes as it opens: under the sanitizers, no
# read of the host's list of modes that grew meanwhile.)
#   cmake -DPLAY=velbrik-play -DCRASHER=Crasher.so -DFAULTY=Faulty.so -DLOAD_CRASHER=LoadCrasher.so -DWORK=DIR
#         -P faults.cmake
cmake_minimum_required(VERSION 3.25)
set(pick_crasher "at 0 key shift-left C\n")
set(pick_faulty "at 0 key shift-left F\nat 3 key shift-left ")
# plugin | size | events | message | the log's last line | the record's last line
set(cases
  "${CRASHER}|33x33|${pick_crasher}|crashed (SIGSEGV) during 'repaint'|[\"LineTo\",5,5]|repaint"
  "${CRASHER}|64x64|${pick_crasher}|crashed (SIGSEGV) during 'label'|[\"@\",\"label\",5]|label 5"
  "${FAULTY}|32x32|${pick_faulty}B\n|crashed (an exception: a brick too many) during 'key'|[\"@\",\"key\",48]|key 48"
  "${FAULTY}|32x32|${pick_faulty}M\n|crashed (SIGABRT, abort()) during 'key'|[\"@\",\"key\",50]|key 50"
  "${FAULTY}|32x32|${pick_faulty}E\n|crashed (exit()) during 'key'|[\"@\",\"key\",18]|key 18"
  "${FAULTY}|32x32|${pick_faulty}G\n|hung (no return within 1 s) during 'key'|[\"@\",\"key\",34]|key 34"
  "${LOAD_CRASHER}|32x32||crashed (SIGSEGV) during 'load'|[\"@\",\"load\"]|")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(POP_FRONT case plugin size events fault last_logged last_recorded)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/out)
  file(WRITE ${WORK}/f.events "${events}at 60 quit\n")
  execute_process(COMMAND ${PLAY} --plugin ${plugin} --displays 1 --size ${size} --timeout 1 --script f.events
                          --log out/l.jsonl --record out/r.session
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE errors)
  set(expected "velbrik-play: the module ${fault}\nvelbrik-play: the log up to the crash is in out/l.jsonl\n")
  if(NOT status EQUAL 3 OR NOT errors STREQUAL expected)
    message(FATAL_ERROR "${plugin} ${events}: status ${status}, said:\n${errors}\nnot 3 and:\n${expected}")
  endif()
  file(STRINGS ${WORK}/out/l.jsonl logged)
  list(GET logged -1 logged)
  file(STRINGS ${WORK}/out/r.session recorded)
  if(recorded)
    list(GET recorded -1 recorded)
  endif()
  if(NOT logged STREQUAL last_logged OR NOT "${recorded}" STREQUAL "${last_recorded}")
    message(FATAL_ERROR "${fault}: the log ends with ${logged}, the record with '${recorded}', not ${last_logged} and "
                        "'${last_recorded}'")
  endif()
  file(GLOB left RELATIVE ${WORK} ${WORK}/* ${WORK}/out/* ${WORK}/.* ${WORK}/out/.*)
  if(NOT left STREQUAL "f.events;out;out/l.jsonl;out/r.session")
    message(FATAL_ERROR "${fault}: left behind: ${left}")
  endif()
endforeach()
set(warned "velbrik-play: warning: the module drew on a handle that is no surface (0x0) during 'key'\n")
string(APPEND warned "velbrik-play: warning: the module drew on display 0's surface outside its repaint, during 'key'\n")
file(WRITE ${WORK}/f.events "${pick_crasher}at 1 key shift-left J\nat 1 key shift-left J\nat 2 key shift-left K\nat 3 quit\n")
set(strictness "" --strict)
set(statuses 0 1)
foreach(strict want IN ZIP_LISTS strictness statuses)
  execute_process(COMMAND ${PLAY} --plugin ${CRASHER} --displays 1 --size 40x40 --script f.events ${strict}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL want OR NOT errors STREQUAL warned)
    message(FATAL_ERROR "drawing astray ${strict}: status ${status}, said:\n${errors}\nnot ${want} and:\n${warned}")
  endif()
endforeach()
# SIGINT or SIGTERM during a call that does not return ends it well before the
# timeout: the hang named, the log kept, and the status of a program the
# signal ends. The log is written a frame at a time: the first frame is out
# once its LineTo is, and the hang, two frames later, well within the 2 s the
# signal waits for a loaded machine.
set(signals INT TERM)
set(signal_statuses 130 143)
foreach(signal status_wanted IN ZIP_LISTS signals signal_statuses)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  file(WRITE ${WORK}/f.events "${pick_faulty}G\n")
  execute_process(COMMAND sh -c "env --default-signal '${PLAY}' --plugin '${FAULTY}' --displays 1 --size 32x32 \
--timeout 10 --script f.events --log out/l.jsonl & for i in $(seq 400); do grep -qs LineTo out/l.jsonl && break; \
sleep 0.05; done; sleep 2; kill -${signal} $!; wait $!"
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE errors)
  set(expected "^velbrik-play: the module hung \\(no return after [0-9.]+ s; interrupted by SIG${signal}\\) during 'key'\n\
velbrik-play: the log up to the hang is in out/l.jsonl\n$")
  set(logged "no log")
  if(EXISTS ${WORK}/out/l.jsonl)
    file(STRINGS ${WORK}/out/l.jsonl logged)
    list(GET logged -1 logged)
  endif()
  if(NOT status EQUAL status_wanted OR NOT errors MATCHES "${expected}" OR NOT logged STREQUAL "[\"@\",\"key\",34]")
    message(FATAL_ERROR "SIG${signal} in a hung call: status ${status}, said:\n${errors}the log ending ${logged}")
  endif()
endforeach()
# A module that cannot be loaded is named before the log is made.
file(REMOVE_RECURSE ${WORK}/out)
file(MAKE_DIRECTORY ${WORK}/out)
execute_process(COMMAND ${PLAY} --plugin none.so --log out/l.jsonl WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status
                ERROR_VARIABLE errors)
file(GLOB left ${WORK}/out/*)
if(NOT status EQUAL 2 OR NOT errors STREQUAL "velbrik-play: none.so: No such file or directory\n" OR left)
  message(FATAL_ERROR "a missing module: status ${status}, said ${errors}, left ${left}")
endif()
file(REMOVE_RECURSE ${WORK})
