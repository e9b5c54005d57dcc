# The Win32 host exports exactly the host functions that a plug-in's import
# library names (windows/def/host-x64.def), read from the program by llvm-readobj.
#   cmake -DEXE=host.exe -DDEF=host-x64.def -DREADOBJ=llvm-readobj -P exports.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${DEF} expected REGEX "^  [?][^ ]+$")
list(TRANSFORM expected STRIP)
execute_process(COMMAND ${READOBJ} --coff-exports ${EXE} OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "Name: [^\n]+" names "${text}")
list(TRANSFORM names REPLACE "^Name: " "")
list(SORT expected)
list(SORT names)
if(NOT expected OR NOT names STREQUAL expected)
  message(FATAL_ERROR "${EXE} exports [${names}]\nthe plug-in imports [${expected}]")
endif()
