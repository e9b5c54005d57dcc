#!/usr/bin/python3
"""Run-time type information as Microsoft's compiler lays it out, read from the
DLL as built (its sections from its own headers, its symbols from the link
map): the slot before BrickMFD's virtual table holds its complete-object
locator, and BrickMFD's and MFD's type descriptors point at type_info's
virtual table and carry their decorated names, .?AVBrickMFD@@ and .?AVMFD@@.

  rtti.py DLL MAP
"""
import re
import struct
import sys

if len(sys.argv) != 3:
    sys.exit(__doc__)
dll, link_map = open(sys.argv[1], 'rb').read(), open(sys.argv[2]).read()
pe = struct.unpack_from('<I', dll, 0x3C)[0]
wide = struct.unpack_from('<H', dll, pe + 24)[0] == 0x20B  # PE32+: 64-bit pointers
size = 8 if wide else 4
base = struct.unpack_from('<Q' if wide else '<I', dll, pe + (48 if wide else 52))[0]
sections = pe + 24 + struct.unpack_from('<H', dll, pe + 20)[0]
count = struct.unpack_from('<H', dll, pe + 6)[0]


def address(symbol):
    found = re.search(' ' + re.escape(symbol) + ' +([0-9a-f]+) ', link_map)
    if not found:
        sys.exit(f'no {symbol} in {sys.argv[2]}: no run-time type information?')
    return int(found.group(1), 16)


def read(at, length):
    """`length` bytes at `at`, an address at the image's preferred base."""
    for s in range(count):
        _, virtual, raw_size, raw = struct.unpack_from('<IIII', dll, sections + 40 * s + 8)
        if 0 <= at - base - virtual < raw_size:
            return dll[raw + at - base - virtual:][:length]
    sys.exit(f'{at:#x} lies in no section of {sys.argv[1]}')


def pointer(at):
    return int.from_bytes(read(at, size), 'little')


failures = []
table, type_info = address('??_7BrickMFD@@6B@'), address('??_7type_info@@6B@')
if pointer(table - size) != address('??_R4BrickMFD@@6B@'):
    failures.append(f"the slot before BrickMFD's virtual table holds {pointer(table - size):#x}, not its locator")
for name in ('BrickMFD', 'MFD'):
    descriptor = address(f'??_R0?AV{name}@@@8')
    if pointer(descriptor) != type_info:
        failures.append(f"{name}'s type descriptor points at {pointer(descriptor):#x}, not type_info's table")
    # The decorated name follows the table pointer and the runtime's spare word.
    decorated = f'.?AV{name}@@\0'.encode()
    if read(descriptor + 2 * size, len(decorated)) != decorated:
        failures.append(f"{name}'s type descriptor names {read(descriptor + 2 * size, len(decorated))}")
print('\n'.join(failures) or 'rtti: as the platform lays it out')
sys.exit(1 if failures else 0)
