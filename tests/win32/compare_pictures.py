#!/usr/bin/python3
"""Runs a session script through two runners with --png and compares their
pictures pixel by pixel, sorting each differing pixel by what the trace drew
there: text (a TextOutA cell box) or anything else (lines, ellipses, single
pixels, the cleared background).

  compare_pictures.py REFERENCE CANDIDATE SCRIPT EVERY WORK-DIR
  e.g. compare_pictures.py velbrik-run "wine64 host.exe" s.session 5 work

Prints the figures; fails when the two runs give different sets of pictures,
or any pixel differs outside text.
"""
import json
import os
import shlex
import shutil
import subprocess
import sys

from PIL import Image  # Debian's python3-pil


def drawn_boxes(trace_path):
    """Per (display, repaint number from 1): the boxes of its text."""
    boxes, sizes, repaints = {}, {}, {}
    display, opening, current = 0, None, None
    for call in map(json.loads, open(trace_path)):
        if call[0] == '@':
            opening = (call[2], call[3]) if call[1] == 'open' else None
            if call[1] == 'use':
                display = call[2]
            elif call[1] == 'repaint':
                repaints[display] = repaints.get(display, 0) + 1
                current = boxes.setdefault((display, repaints[display]), [])
            else:
                current = None
        elif call[0] == '=' and opening is not None:
            if type(call[1]) is int:  # the new display's number
                display, sizes[call[1]] = call[1], opening
            opening = None
        elif current is not None and call[0] == 'TextOutA':
            # A cell is at most a 40th of the width and a 20th of the height;
            # a margin takes glyphs that reach out of their cell.
            width, height = sizes[display]
            cell_w, cell_h = width // 40 + 2, height // 20 + 2
            x, y, count = call[1], call[2], max(call[4], 0)
            current.append((x - 2, y - 2, x + count * cell_w + 2, y + cell_h + 2))
    return boxes


def run(command, script, work, every):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    trace = os.path.join(work, 'trace.jsonl')
    subprocess.run(shlex.split(command) + ['--script', script, '--trace', trace, '--png', os.path.join(work, 'png'),
                                           '--every', every], check=True, stdin=subprocess.DEVNULL)
    return trace, os.path.join(work, 'png')


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    reference, candidate, script, every, work = sys.argv[1:]
    ref_trace, ref_png = run(reference, script, os.path.join(work, 'reference'), every)
    _, cand_png = run(candidate, script, os.path.join(work, 'candidate'), every)
    names = sorted(os.listdir(ref_png))
    if names != sorted(os.listdir(cand_png)):
        print('the runs wrote different pictures')
        return 1
    boxes = drawn_boxes(ref_trace)
    pixels = text = other = 0
    for name in names:
        display, repaint = int(name[7:name.index('-')]), int(name[name.index('-') + 1:-4])
        ref, cand = (Image.open(os.path.join(folder, name)).convert('RGB') for folder in (ref_png, cand_png))
        if ref.size != cand.size:
            print(name + ': sizes differ')
            return 1
        texts, (w, h) = boxes.get((display, repaint), []), ref.size
        pixels += w * h
        differing = [i for i, (a, b) in enumerate(zip(ref.getdata(), cand.getdata())) if a != b]
        in_text = sum(any(l <= i % w <= r and t <= i // w <= b for l, t, r, b in texts) for i in differing)
        text, other = text + in_text, other + len(differing) - in_text
    print(f'{os.path.basename(script)}: {len(names)} pictures, {pixels} pixels; differing: '
          f'{text} in text, {other} elsewhere')
    return 0 if other == 0 else 1


if __name__ == '__main__':
    sys.exit(main())
