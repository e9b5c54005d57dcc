# A module that faults under a runner: exit status 3, the script line and the
# fault named, the trace up to the fault kept, no temporary file left. What the
# module does not give (a version, a display) shows in the trace as null.
# Drawing on a handle that is no surface or outside a repaint is survived:
# traced, warned about once per kind and display, status 1 only with --strict.
# A case is SCRIPT|STATUS|STANDARD ERROR|TRACE TAIL ('-': no trace)[|OPTIONS].
#   cmake -DRUNNER="wine64 host.exe" -DCRASHER=Crasher.dll -DACCESS=NAME -DILLEGAL=NAME -DWORK=DIR
#         [-DFAULTY=Faulty.so] [-DLOAD_CRASHER=LoadCrasher.so] -P crash.cmake
# ACCESS and ILLEGAL name the faults as the runner reports them. FAULTY, a
# module that throws, aborts and exits from its calls, adds those cases, and
# LOAD_CRASHER, one that crashes in a static constructor, the crash at load.
cmake_minimum_required(VERSION 3.25)
separate_arguments(runner UNIX_COMMAND "${RUNNER}")
set(kept "\nvelbrik-run: the trace up to the crash is in out/t.jsonl\n")
set(cases
  "open 64 64\nrepaint 2\nrepaint 5\n|3|s.session:3: the module crashed (${ACCESS}) during 'repaint'${kept}|[\"LineTo\",5,5]"
  "open 64 64\nkey 0x2E\n|3|s.session:2: the module crashed (${ILLEGAL}) during 'key'${kept}|[\"@\",\"key\",46]"
  "open 13 13\nrepaint\n|3|velbrik-run: ${CRASHER}: the module crashed (${ACCESS}) during 'unload'${kept}|[\"@\",\"unload\"]"
  "open 64 64\nlabel 4\nlabel 5\n|3|s.session:3: the module crashed (${ACCESS}) during 'label'${kept}|[\"@\",\"label\",5]"
  "open 64 64\nopen 8 8\nkey 0x2F\n|3|s.session:3: the module wrote into the host's part of display 1 (byte 12 of 512) during 'key'${kept}|[\"@\",\"key\",47]"
  "version\nopen 0 0\n|0||[\"@\",\"version\"]\n[\"=\",null]\n[\"@\",\"open\",0,0]\n[\"=\",null]\n[\"@\",\"unload\"]"
  # A display the module refused keeps its number; using it is an error that names the refusal.
  "open 0 0\nopen 8 8\nuse 0\n|2|s.session:3: use: the module refused display 0 (line 1)\n|-"
  "open 0 0\nrepaint\n|2|s.session:2: repaint: the module refused display 0 (line 1)\n|-"
  "open 8 8\nopen 0 0\nopen 8 8\nuse 2\nclose\nuse 1\n|2|s.session:6: use: the module refused display 1 (line 2)\n|-"
  # Keys 0x24 draw on NULL, (HDC)1 and 0x1234, keys 0x25 on the last repaint's surface.
  "open 64 64\nkey 0x24\nkey 0x24\n|0|s.session:2: warning: the module drew on a handle that is no surface (0x0) during 'key'\n|[\"@\",\"key\",36]\n[\"LineTo\",5,5,{\"hdc\":\"0x0\"}]\n[\"TextOutA\",0,0,\"hi\",2,{\"hdc\":\"0x1\"}]\n[\"SetPixel\",1,2,3,{\"hdc\":\"0x1234\"}]\n[\"=\",false]\n[\"@\",\"unload\"]\n[\"~MFD\"]"
  "open 64 64\nrepaint\nkey 0x25\nrepaint\nkey 0x25\n|0|s.session:3: warning: the module drew on display 0's surface outside its repaint, during 'key'\n|[\"LineTo\",5,5]\n[\"@\",\"key\",37]\n[\"LineTo\",7,7]\n[\"=\",false]\n[\"@\",\"unload\"]\n[\"~MFD\"]"
  "open 64 64\nrepaint\nopen 8 8\nkey 0x24\nuse 0\nkey 0x24\nclose\nuse 1\nkey 0x25\n|1|s.session:4: warning: the module drew on a handle that is no surface (0x0) during 'key' on display 1\ns.session:6: warning: the module drew on a handle that is no surface (0x0) during 'key' on display 0\ns.session:9: warning: the module drew on display 0's surface outside its repaint, during 'key' on display 1\n|[\"@\",\"key\",37]\n[\"LineTo\",7,7]\n[\"=\",false]\n[\"@\",\"unload\"]\n[\"~MFD\"]|--strict")
# Runs one case, SCRIPT|STATUS|STANDARD ERROR|TRACE TAIL[|OPTIONS], with `plugin`.
function(check plugin case)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 script)
  list(GET case 1 want)
  list(GET case 2 expected)
  list(GET case 3 last)
  set(options)
  list(LENGTH case fields)
  if(fields GREATER 4)
    list(GET case 4 options)
  endif()
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/out)
  file(WRITE ${WORK}/s.session "${script}")
  execute_process(COMMAND ${runner} --plugin ${plugin} --script s.session --trace out/t.jsonl ${options}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL want OR NOT errors STREQUAL expected)
    message(FATAL_ERROR "status ${status}, said:\n${errors}\nnot ${want} and:\n${expected}")
  endif()
  set(written)  # a fault of the script's ('-'): no trace at all
  if(NOT last STREQUAL "-")
    set(written ${WORK}/out/t.jsonl)
    file(READ ${written} trace)
    string(LENGTH "${last}\n" tail)
    string(LENGTH "${trace}" size)
    math(EXPR from "${size} - ${tail}")
    string(SUBSTRING "${trace}" ${from} -1 end)
    if(NOT end STREQUAL "${last}\n")
      message(FATAL_ERROR "the trace ends with ${end}, not ${last}")
    endif()
  endif()
  file(GLOB left ${WORK}/out/*)
  if(NOT "${left}" STREQUAL "${written}")
    message(FATAL_ERROR "left in out/: ${left}")
  endif()
endfunction()

foreach(case IN LISTS cases)
  check(${CRASHER} "${case}")
endforeach()
if(DEFINED FAULTY)
  foreach(case
    "open 8 8\nkey 0x30\n|3|s.session:2: the module crashed (an exception: a brick too many) during 'key'${kept}|[\"@\",\"key\",48]"
    "open 8 8\nkey 0x31\n|3|s.session:2: the module crashed (an exception: std::bad_alloc) during 'key'${kept}|[\"@\",\"key\",49]"
    "open 8 8\nrepaint\nkey 0x32\n|3|s.session:3: the module crashed (SIGABRT, abort()) during 'key'${kept}|[\"@\",\"key\",50]"
    "open 8 8\nkey 0x12\n|3|s.session:2: the module crashed (exit()) during 'key'${kept}|[\"@\",\"key\",18]"
    "open 8 8\nrepaint\nkey 0x22\n|3|s.session:3: the module hung (no return within 1 s) during 'key'${kept}|[\"@\",\"key\",34]"
    "open 8 8\nopen 8 8 2\n|2|s.session:2: open: the module registered display mode 2 ('Silent') with a null message handler\n|-")
    check(${FAULTY} "${case}")
  endforeach()
endif()
if(DEFINED LOAD_CRASHER)
  check(${LOAD_CRASHER} "version\n|3|velbrik-run: ${LOAD_CRASHER}: the module crashed (${ACCESS}) during 'load'${kept}|[\"@\",\"load\"]")
endif()
file(REMOVE_RECURSE ${WORK})
