# The emulated CPU's checks of a calling convention, on a copy of the 32-bit DLL
# with one fault planted: the first `ret 4` of BrickMFD::Repaint (a thiscall
# member that pops its one argument) made a plain `ret`. The unpatched DLL runs
# the session; the patched one is stopped at its first repaint, the fault
# named, the trace up to it kept.
#   cmake -DRUNNER=velbrik-run -DDLL=Velbrik.dll -DMAP=Velbrik.map -DWORK=DIR -P tests/windows/convention.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${MAP} map)
if(NOT map MATCHES " [?]Repaint@BrickMFD@@UAEXPAUHDC__@@@Z +([0-9a-f]+) ")
  message(FATAL_ERROR "no BrickMFD::Repaint in ${MAP}")
endif()
set(repaint 0x${CMAKE_MATCH_1})
# The patch, by the PE's own section table: the file offset of the function,
# then its first C2 04 00 (ret 4) becomes C3 90 90 (ret, nop, nop).
execute_process(COMMAND /usr/bin/python3 -c "
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
pe = struct.unpack_from('<I', data, 0x3C)[0]
sections, count = pe + 24 + struct.unpack_from('<H', data, pe + 20)[0], struct.unpack_from('<H', data, pe + 6)[0]
base = struct.unpack_from('<I', data, pe + 24 + 28)[0]
rva = int(sys.argv[2], 16) - base
for s in range(count):
    size, address, raw, at = struct.unpack_from('<IIII', data, sections + 40 * s + 8)
    if address <= rva < address + size:
        start = at + rva - address
        found = data.find(bytes([0xC2, 4, 0]), start, start + 4096)
        if found < 0: sys.exit('no ret 4 in Repaint')
        data[found:found + 3] = bytes([0xC3, 0x90, 0x90])
        open(sys.argv[3], 'wb').write(data)
        sys.exit(0)
sys.exit('Repaint lies in no section')" ${DLL} ${repaint} ${WORK}/Patched.dll COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${WORK}/s.session "open 64 64\nrepaint\nrepaint\n")
set(expected "s.session:2: the module crashed (Repaint returned popping 0 bytes of arguments; its convention, thiscall, pops 4) during 'repaint'\nvelbrik-run: the trace up to the crash is in t.jsonl\n")
foreach(dll ${DLL} ${WORK}/Patched.dll)
  file(REMOVE ${WORK}/t.jsonl)
  execute_process(COMMAND ${RUNNER} --plugin ${dll} --script s.session --trace t.jsonl
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE errors)
  file(READ ${WORK}/t.jsonl trace)
  string(REGEX MATCHALL "\\[\"@\",\"repaint\"\\]" repaints "${trace}")
  list(LENGTH repaints repaints)
  if(dll STREQUAL DLL)
    if(NOT status EQUAL 0 OR NOT repaints EQUAL 2)
      message(SEND_ERROR "the DLL as built: status ${status}, ${repaints} repaints, said '${errors}'")
    endif()
  elseif(NOT status EQUAL 3 OR NOT errors STREQUAL expected OR NOT repaints EQUAL 1)
    message(SEND_ERROR "the patched DLL: status ${status}, ${repaints} repaints, said '${errors}', not '${expected}'")
  endif()
endforeach()
