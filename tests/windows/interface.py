#!/usr/bin/python3
"""The DLL's face to the host, read by llvm-readobj: exactly the three exports
under undecorated names, DllMain as the entry point, imports from the
platform's DLLs alone, and the host's functions delay-loaded from the host
executable (bound by the DLL itself from whichever program loaded it), under
their names in the Microsoft C++ ABI (thiscall members on 32 bits). And
run-time type information as Microsoft's compiler lays it out, read from the
DLL's own section table and the link map: the slot before BrickMFD's virtual
table holds its complete-object locator, and BrickMFD's and MFD's type
descriptors point at type_info's virtual table and carry their decorated
names, .?AVBrickMFD@@ and .?AVMFD@@.

  interface.py DLL MAP x86|x64 HOST.exe LLVM-READOBJ
"""
import re
import struct
import subprocess
import sys

if len(sys.argv) != 6:
    sys.exit(__doc__)
dll, link_map, arch, host, readobj = sys.argv[1:]
x86 = arch == 'x86'
imports = {'msvcrt.dll:??1type_info@@' + ('UAE' if x86 else 'UEAA') + '@XZ'}  # type_info's destructor
imports |= {'msvcrt.dll:' + n for n in ('_vsnprintf', 'acos', 'cos', 'free', 'malloc', 'memset', 'sin', 'strlen')}
imports |= {'gdi32.dll:' + n for n in ('Ellipse', 'LineTo', 'MoveToEx', 'SetPixel', 'SetTextColor', 'TextOutA')}
imports |= {'user32.dll:GetCursorPos', 'kernel32.dll:GetModuleHandleW', 'kernel32.dll:GetProcAddress',
            'kernel32.dll:RaiseException'}
names = ('?InitLib@@YAXPAUHINSTANCE__@@@Z ?Date2Int@@YAHPAD@Z ?oapiRegisterMFDMode@@YAHAAUMFDMODESPEC@@@Z '
         '?oapiUnregisterMFDMode@@YA_NH@Z ??0MFD@@QAE@KKPAVVESSEL@@@Z ??1MFD@@UAE@XZ '
         '?SelectDefaultPen@MFD@@QBEPAUHPEN__@@PAUHDC__@@K@Z ?ConsumeKeyImmediate@MFD@@UAE_NPAD@Z '
         '?WriteStatus@MFD@@UBEXPAX@Z ?ReadStatus@MFD@@UAEXPAX@Z ?StoreStatus@MFD@@UBEXXZ ?RecallStatus@MFD@@UAEXXZ')
if not x86:  # 64-bit pointers and references (E), and members __cdecl (A) on a 64-bit this (E)
    names = re.sub(r'([QU])([AB])E', r'\1E\2A', re.sub(r'(?<=[PA])A(?=[UVDX])', 'EA', names))
expected = {'exports': {'GetModuleVersion', 'opcDLLExit', 'opcDLLInit'}, 'imports': imports,
            'delay-loaded imports': {host + ':' + name for name in names.split()}}


def read(option):
    return subprocess.run([readobj, option, dll], capture_output=True, text=True, check=True).stdout.splitlines()


# Exports: the address table's unnamed slot 0 aside, names only.
found = {'exports': {line[8:] for line in read('--coff-exports') if line.startswith('  Name: ') and line[8:]},
         'imports': set(), 'delay-loaded imports': set()}
failures = []
for line in read('--coff-imports'):  # every import is by name, as DLL:NAME
    if line in ('Import {', 'DelayImport {'):
        into = found['imports' if line == 'Import {' else 'delay-loaded imports']
    elif line.startswith('  Name: '):
        library = line[8:]
    elif re.match(r' +Symbol: .+ \(\d+\)$', line):
        into.add(library + ':' + re.match(r' +Symbol: (.+) \(\d+\)$', line).group(1))
    elif 'Ordinal' in line:
        failures.append('an import by ordinal: ' + line)
for what, names in expected.items():
    if found[what] != names:
        failures.append(f'{what}: missing {sorted(names - found[what])}, unexpected {sorted(found[what] - names)}')



def address(symbol):
    found = re.search(' ' + re.escape(symbol) + ' +([0-9a-f]+) ', text_map)
    if not found:
        sys.exit(f'no {symbol} in {link_map}')
    return int(found.group(1), 16)


# The entry point is DllMain, found by its address in the link map.
text_map = open(link_map).read()
headers = dict(re.findall(r'^  (AddressOfEntryPoint|ImageBase): (0x[0-9A-Fa-f]+)$', '\n'.join(read('--file-headers')),
                          re.M))
base, entry = int(headers['ImageBase'], 16), '_DllMain@12' if x86 else 'DllMain'
if int(headers['AddressOfEntryPoint'], 16) + base != address(entry):
    failures.append(f'the entry point is not {entry}')

image = open(dll, 'rb').read()
pe, size = struct.unpack_from('<I', image, 0x3C)[0], 4 if x86 else 8
sections = [struct.unpack_from('<IIII', image, pe + 24 + struct.unpack_from('<H', image, pe + 20)[0] + 40 * s + 8)
            for s in range(struct.unpack_from('<H', image, pe + 6)[0])]


def read_at(at, length):
    """`length` bytes at `at`, an address at the image's preferred base."""
    for _, virtual, raw_size, raw in sections:
        if 0 <= at - base - virtual < raw_size:
            return image[raw + at - base - virtual:][:length]
    sys.exit(f'{at:#x} lies in no section of {dll}')


def pointer(at):
    return int.from_bytes(read_at(at, size), 'little')


table, type_info = address('??_7BrickMFD@@6B@'), address('??_7type_info@@6B@')
if pointer(table - size) != address('??_R4BrickMFD@@6B@'):
    failures.append(f"the slot before BrickMFD's virtual table holds {pointer(table - size):#x}, not its locator")
for name in ('BrickMFD', 'MFD'):
    descriptor = address(f'??_R0?AV{name}@@@8')
    if pointer(descriptor) != type_info:
        failures.append(f"{name}'s type descriptor points at {pointer(descriptor):#x}, not type_info's table")
    # The decorated name follows the table pointer and the runtime's spare word.
    decorated = f'.?AV{name}@@\0'.encode()
    if read_at(descriptor + 2 * size, len(decorated)) != decorated:
        failures.append(f"{name}'s type descriptor names {read_at(descriptor + 2 * size, len(decorated))}")
print('\n'.join(failures) or 'interface: as the host expects')
sys.exit(1 if failures else 0)
