# The two Windows downloads hold exactly what their texts speak of: the pilot's
# the two DLLs and INSTALL.txt, the developer's the Win32 stand-in host, the
# font, its licence and RUNNING.txt; their texts have Windows line ends and no
# placeholder left; and the host, read by llvm-readobj, imports nothing but
# DLLs that every Windows has (no zlib1.dll, no C++ runtime DLL).
#   cmake -DPILOT=ZIP -DDEVELOPER=ZIP -DHOST=NAME.exe -DREADOBJ=llvm-readobj -DWORK=DIR -P zip-contents.cmake
cmake_minimum_required(VERSION 3.25)
set(platform_dlls kernel32.dll user32.dll gdi32.dll msvcrt.dll advapi32.dll shell32.dll)

function(check_zip zip expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${zip} OUTPUT_VARIABLE listed RESULT_VARIABLE failed)
  string(REPLACE "\n" ";" listed "${listed}")
  list(REMOVE_ITEM listed "")
  list(SORT listed)
  list(SORT expected)
  if(failed OR NOT listed STREQUAL expected)
    message(SEND_ERROR "${zip} holds '${listed}', not '${expected}'")
  endif()
endfunction()

check_zip(${PILOT} "INSTALL.txt;x64/Velbrik.dll;x86/Velbrik.dll")
check_zip(${DEVELOPER} "${HOST};DejaVuSansMono.ttf;DejaVuSansMono-LICENCE.txt;RUNNING.txt")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/pilot ${WORK}/developer)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${PILOT} WORKING_DIRECTORY ${WORK}/pilot)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${DEVELOPER} WORKING_DIRECTORY ${WORK}/developer)

foreach(text pilot/INSTALL.txt developer/RUNNING.txt developer/DejaVuSansMono-LICENCE.txt)
  file(READ ${WORK}/${text} content HEX)  # (read as text, a carriage return is dropped)
  # At least one line, and every line feed after a carriage return.
  string(REPLACE "0d0a" "" lone_feeds "${content}")
  if(NOT content MATCHES "0d0a" OR lone_feeds MATCHES "0a")
    message(SEND_ERROR "${text}: no Windows line ends, or a line feed without a carriage return")
  endif()
  file(READ ${WORK}/${text} content)
  if(content MATCHES "@[A-Z_]+@")
    message(SEND_ERROR "${text}: a placeholder left: ${CMAKE_MATCH_0}")
  endif()
endforeach()

execute_process(COMMAND ${READOBJ} --coff-imports ${WORK}/developer/${HOST} OUTPUT_VARIABLE text RESULT_VARIABLE status)
string(REGEX MATCHALL "\n  Name: [^\n]+" names "${text}")
list(TRANSFORM names REPLACE "^\n  Name: " "")
list(TRANSFORM names TOLOWER)
if(NOT status EQUAL 0 OR NOT names)
  message(FATAL_ERROR "${READOBJ} --coff-imports ${HOST} failed, or found no imports")
endif()
set(foreign ${names})
list(REMOVE_ITEM foreign ${platform_dlls})
if(foreign)
  message(SEND_ERROR "${HOST} imports [${foreign}], which Windows does not have")
endif()
