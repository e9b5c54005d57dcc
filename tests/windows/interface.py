#!/usr/bin/python3
"""The DLL's face to the host, read by llvm-readobj: exactly the three exports
under undecorated names, DllMain as the entry point, imports from the
platform's DLLs alone, and the host's functions delay-loaded from the host
executable (bound by the DLL itself from whichever program loaded it), under
their names in the Microsoft C++ ABI (thiscall members on 32 bits).

  interface.py DLL MAP x86|x64 HOST.exe LLVM-READOBJ
"""
import re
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
if x86:
    names = ('?InitLib@@YAXPAUHINSTANCE__@@@Z ?Date2Int@@YAHPAD@Z ?oapiRegisterMFDMode@@YAHAAUMFDMODESPEC@@@Z '
             '?oapiUnregisterMFDMode@@YA_NH@Z ??0MFD@@QAE@KKPAVVESSEL@@@Z ??1MFD@@UAE@XZ '
             '?SelectDefaultPen@MFD@@QBEPAUHPEN__@@PAUHDC__@@K@Z ?ConsumeKeyImmediate@MFD@@UAE_NPAD@Z '
             '?WriteStatus@MFD@@UBEXPAX@Z ?ReadStatus@MFD@@UAEXPAX@Z ?StoreStatus@MFD@@UBEXXZ ?RecallStatus@MFD@@UAEXXZ')
else:
    names = ('?InitLib@@YAXPEAUHINSTANCE__@@@Z ?Date2Int@@YAHPEAD@Z ?oapiRegisterMFDMode@@YAHAEAUMFDMODESPEC@@@Z '
             '?oapiUnregisterMFDMode@@YA_NH@Z ??0MFD@@QEAA@KKPEAVVESSEL@@@Z ??1MFD@@UEAA@XZ '
             '?SelectDefaultPen@MFD@@QEBAPEAUHPEN__@@PEAUHDC__@@K@Z ?ConsumeKeyImmediate@MFD@@UEAA_NPEAD@Z '
             '?WriteStatus@MFD@@UEBAXPEAX@Z ?ReadStatus@MFD@@UEAAXPEAX@Z ?StoreStatus@MFD@@UEBAXXZ '
             '?RecallStatus@MFD@@UEAAXXZ')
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

# The entry point is DllMain, found by its address in the link map.
headers = dict(re.findall(r'^  (AddressOfEntryPoint|ImageBase): (0x[0-9A-Fa-f]+)$', '\n'.join(read('--file-headers')),
                          re.M))
entry = '_DllMain@12' if x86 else 'DllMain'
main = re.search(' ' + re.escape(entry) + ' +([0-9a-f]+) ', open(link_map).read())
if not main or int(headers['AddressOfEntryPoint'], 16) + int(headers['ImageBase'], 16) != int(main.group(1), 16):
    failures.append(f'the entry point is not {entry}')
print('\n'.join(failures) or 'interface: as the host expects')
sys.exit(1 if failures else 0)
