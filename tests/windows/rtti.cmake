# Run-time type information as Microsoft's compiler lays it out, read from the
# DLL as built (its sections by llvm-readobj, its symbols from the link map):
# the slot before BrickMFD's virtual table holds its complete-object locator,
# and BrickMFD's and MFD's type descriptors point at type_info's virtual table
# and carry their decorated names, .?AVBrickMFD@@ and .?AVMFD@@.
#   cmake -DDLL=Velbrik.dll -DMAP=Velbrik.map -DARCH=x86|x64 -DREADOBJ=llvm-readobj -P tests/windows/rtti.cmake
cmake_minimum_required(VERSION 3.25)
if(ARCH STREQUAL x86)
  set(size 4)
else()
  set(size 8)
endif()

file(READ ${MAP} map)
function(address_of symbol out)
  string(REPLACE "?" "[?]" pattern "${symbol}")
  string(REPLACE "@" "[@]" pattern "${pattern}")
  if(NOT map MATCHES " ${pattern} +([0-9a-f]+) ")
    message(FATAL_ERROR "no ${symbol} in ${MAP}: no run-time type information?")
  endif()
  math(EXPR value "0x${CMAKE_MATCH_1}" OUTPUT_FORMAT HEXADECIMAL)
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# Where each section's bytes lie in the file.
execute_process(COMMAND ${READOBJ} --file-headers --sections ${DLL} OUTPUT_VARIABLE text RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${READOBJ} --sections ${DLL} failed")
endif()
string(REGEX MATCH "ImageBase: (0x[0-9A-Fa-f]+)" _ "${text}")
set(base ${CMAKE_MATCH_1})
string(REGEX MATCHALL "VirtualAddress: 0x[0-9A-Fa-f]+\n[^\n]*RawDataSize: [0-9]+\n[^\n]*PointerToRawData: 0x[0-9A-Fa-f]+"
       sections "${text}")

# `count` bytes at address `at` (the image's preferred address), as hex.
function(bytes_at at count out)
  foreach(section ${sections})
    string(REGEX MATCH "VirtualAddress: (0x[0-9A-Fa-f]+).*RawDataSize: ([0-9]+).*PointerToRawData: (0x[0-9A-Fa-f]+)" _
           "${section}")
    math(EXPR offset "${at} - ${base} - ${CMAKE_MATCH_1}")
    if(offset GREATER_EQUAL 0 AND offset LESS ${CMAKE_MATCH_2})
      math(EXPR offset "${offset} + ${CMAKE_MATCH_3}")
      file(READ ${DLL} hex OFFSET ${offset} LIMIT ${count} HEX)
      set(${out} ${hex} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${at} lies in no section of ${DLL}")
endfunction()

# The pointer at `at`, little-endian, as a hexadecimal number.
function(pointer_at at out)
  bytes_at(${at} ${size} hex)
  string(REGEX MATCHALL ".." pairs "${hex}")
  list(REVERSE pairs)
  string(JOIN "" hex ${pairs})
  math(EXPR value "0x${hex}" OUTPUT_FORMAT HEXADECIMAL)
  set(${out} ${value} PARENT_SCOPE)
endfunction()

address_of("??_7BrickMFD@@6B@" table)
address_of("??_R4BrickMFD@@6B@" locator)
address_of("??_7type_info@@6B@" type_info_table)
math(EXPR before "${table} - ${size}" OUTPUT_FORMAT HEXADECIMAL)
pointer_at(${before} found)
if(NOT found STREQUAL locator)
  message(SEND_ERROR "the slot before BrickMFD's virtual table holds ${found}, not its locator at ${locator}")
endif()
foreach(class BrickMFD MFD)
  address_of("??_R0?AV${class}@@@8" descriptor)
  pointer_at(${descriptor} found)
  if(NOT found STREQUAL type_info_table)
    message(SEND_ERROR "${class}'s type descriptor points at ${found}, not type_info's table at ${type_info_table}")
  endif()
  # The decorated name follows the table pointer and the runtime's spare word.
  math(EXPR name_at "${descriptor} + 2 * ${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(HEX ".?AV${class}@@" name)
  string(LENGTH "${name}00" length)
  math(EXPR length "${length} / 2")
  bytes_at(${name_at} ${length} found)
  if(NOT found STREQUAL "${name}00")
    message(SEND_ERROR "${class}'s type descriptor names ${found}, not .?AV${class}@@")
  endif()
endforeach()
