# Packs the two Windows downloads, texts with Windows line ends:
#   KIND=pilot      both DLLs and the install text, nothing else:
#                   x86/Velbrik.dll, x64/Velbrik.dll, INSTALL.txt
#   KIND=developer  the Win32 stand-in host (stripped), the font it draws text
#                   with and the font's licence, and the text on running it
# Run by the windows-x64 build:
#   cmake -DKIND=pilot -DOUT=ZIP -DSTAGE=DIR -DX86=DLL -DX64=DLL -DHOST_NAME=NAME -DINSTALL_TEXT=FILE -P windows-zip.cmake
#   cmake -DKIND=developer -DOUT=ZIP -DSTAGE=DIR -DHOST=EXE -DRUNNING_TEXT=FILE -DFONT=TTF -DFONT_LICENCE=FILE
#         [-DSTRIP=TOOL] -P windows-zip.cmake
cmake_minimum_required(VERSION 3.25)

function(write_text from to)
  file(READ ${from} text)
  string(REPLACE "@VELBRIK_HOST_EXECUTABLE@" "${HOST_NAME}" text "${text}")
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${to} "${text}")
endfunction()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
if(KIND STREQUAL pilot)
  file(MAKE_DIRECTORY ${STAGE}/x86 ${STAGE}/x64)
  file(COPY ${X86} DESTINATION ${STAGE}/x86)
  file(COPY ${X64} DESTINATION ${STAGE}/x64)
  write_text(${INSTALL_TEXT} ${STAGE}/INSTALL.txt)
  set(files INSTALL.txt x86/Velbrik.dll x64/Velbrik.dll)
elseif(KIND STREQUAL developer)
  file(COPY ${HOST} ${FONT} DESTINATION ${STAGE})
  get_filename_component(host_file ${HOST} NAME)
  get_filename_component(font_file ${FONT} NAME)
  get_filename_component(font_name ${FONT} NAME_WE)
  if(STRIP)
    execute_process(COMMAND ${STRIP} ${STAGE}/${host_file})  # no debugging symbols in the download
  endif()
  write_text(${RUNNING_TEXT} ${STAGE}/RUNNING.txt)
  write_text(${FONT_LICENCE} ${STAGE}/${font_name}-LICENCE.txt)
  set(files ${host_file} ${font_file} ${font_name}-LICENCE.txt RUNNING.txt)
else()
  message(FATAL_ERROR "KIND is pilot or developer, not '${KIND}'")
endif()
file(REMOVE ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT} --format=zip -- ${files}
                WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot make ${OUT}")
endif()
