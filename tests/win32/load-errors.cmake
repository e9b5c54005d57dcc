# A file a Win32 host cannot load as a display module is named with what is
# wrong with it, exit status 2 and no trace left: a text file, an empty file,
# a DOS header with nothing behind it, the 32-bit DLL, a copy of the 64-bit
# DLL marked for another processor, a program, and no file at all; and a
# text file in a folder whose name is not ASCII, its path read as the
# program's arguments are (in the system's ANSI code page).
#   cmake -DRUNNER="wine64 host.exe" -DX86=DLL -DX64=DLL -DPROGRAM=EXE -DWORK=DIR -P load-errors.cmake
cmake_minimum_required(VERSION 3.25)
separate_arguments(runner UNIX_COMMAND "${RUNNER}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/text.dll "a display module\n")
file(WRITE ${WORK}/empty.dll "")
# A DOS header with nothing behind it, and the 64-bit DLL with its machine
# field (after "PE\0\0", where the DOS header's word at 0x3C says) set to
# 0xAA64; by python, CMake writing no binary files itself.
execute_process(COMMAND /usr/bin/python3 -c "
import struct, sys
open(sys.argv[2] + '/stub.dll', 'wb').write(b'MZ' + bytes(126))
dll = bytearray(open(sys.argv[1], 'rb').read())
struct.pack_into('<H', dll, struct.unpack_from('<I', dll, 0x3C)[0] + 4, 0xAA64)
open(sys.argv[2] + '/other.dll', 'wb').write(dll)" ${X64} ${WORK} COMMAND_ERROR_IS_FATAL ANY)

# FILE|MESSAGE, a case a line; the messages' semicolons are written as commas
# here, CMake's list separator being the semicolon.
set(cases "text.dll|not a Windows DLL
empty.dll|not a Windows DLL
stub.dll|not a Windows DLL
${X86}|a 32-bit DLL, this host is 64-bit
other.dll|a DLL for another processor (machine 0xAA64), this host is 64-bit x86
${PROGRAM}|a Windows program, not a DLL
missing.dll|cannot be read: ")
string(REPLACE "\n" ";" cases "${cases}")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 file)
  list(GET case 1 expected)
  string(REPLACE ", this host" "; this host" expected "${expected}")
  execute_process(COMMAND ${runner} --plugin ${file} --demo --trace t.jsonl
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE errors)
  string(FIND "${errors}" "velbrik-run: ${file}: ${expected}" found)
  if(NOT status EQUAL 2 OR found EQUAL -1 OR EXISTS ${WORK}/t.jsonl)
    message(SEND_ERROR "${file}: status ${status}, said '${errors}', not '${expected}'")
  endif()
endforeach()
file(WRITE "${WORK}/dé/text.dll" "a display module\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env LANG=C.UTF-8 ${runner} --plugin "dé/text.dll" --demo
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 2 OR NOT errors MATCHES "/text.dll: not a Windows DLL")
  message(SEND_ERROR "a folder named dé: status ${status}, said '${errors}'")
endif()
