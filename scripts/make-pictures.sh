#!/usr/bin/env bash
# Makes the README's pictures with the programs themselves, into docs/ (or the
# folder given with --out):
#   demo.gif, game.png            the demo game, by velbrik-run
#   status-1024x768.png, status-2048x2048.png   a first frame on large displays
#   cockpit.png                   velbrik-play's screenshot of examples/cockpit.events
#                                 (under xvfb-run where there is no display)
#   browser.png                   with --web: the page in headless Chromium
#                                 (its test's picture; the game runs in real time)
#   frame-time.png                with --bench: the benchmark plot (a measurement)
# All but the last two come out the same bytes on every run; the test suite
# checks that the committed ones are what the build makes.
#   scripts/make-pictures.sh [--out DIR] [--bin DIR] [--web] [--bench]
# --bin names the folder with velbrik-run and velbrik-play (default: the
# first of build/default, build/ci and build/play that has them).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$top/docs bin="" web=0 bench=0
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out=${2:?--out takes a folder} && shift ;;
    --bin) bin=${2:?--bin takes a folder} && shift ;;
    --web) web=1 ;;
    --bench) bench=1 ;;
    -h | --help)
      sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "make-pictures: unknown argument '$1' (try --help)" >&2
      exit 2
      ;;
  esac
  shift
done
if [ -z "$bin" ]; then
  for preset in default ci play; do
    bin=$top/build/$preset/bin
    [ -x "$bin/velbrik-run" ] && break
  done
fi
for program in velbrik-run velbrik-play; do
  [ -x "$bin/$program" ] || { echo "make-pictures: no $bin/$program; build first (scripts/play.sh or a preset)" >&2; exit 2; }
done
bin=$(cd "$bin" && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run=$bin/velbrik-run
"$run" --demo --gif "$work/demo.gif" --every 3 --fps 20 --zoom 2
"$run" --demo --png "$work/demo" --every 450 --zoom 2
cp "$work/demo/display0-000451.png" "$work/game.png"
for size in 1024x768 2048x2048; do
  printf 'open %s\nrepaint\n' "${size/x/ }" >"$work/status.session"
  "$run" --script "$work/status.session" --png "$work/status-$size"
  cp "$work/status-$size/display0-000001.png" "$work/status-$size.png"
done

# The cockpit's event script saves its screenshot to out/cockpit.png, relative
# to where it runs.
play=("$bin/velbrik-play" --script "$top/examples/cockpit.events")
[ -n "${DISPLAY:-}" ] || play=(xvfb-run -a "${play[@]}")
(cd "$work" && "${play[@]}")
cp "$work/out/cockpit.png" "$work/cockpit.png"

pictures=(demo.gif game.png status-1024x768.png status-2048x2048.png cockpit.png)
if [ "$web" = 1 ]; then
  page=$top/build/web
  [ -f "$page/bin/index.html" ] || { echo "make-pictures: no $page/bin/index.html; build the page first (cmake --workflow --preset web)" >&2; exit 2; }
  node "$top/tests/web/page_test.js" "$page/bin" --save "$work/browser.png"
  pictures+=(browser.png)
fi
if [ "$bench" = 1 ]; then
  "$top/scripts/bench-plot.sh" "$work/frame-time.png"
  pictures+=(frame-time.png)
fi
for picture in "${pictures[@]}"; do cp "$work/$picture" "$out/$picture"; done
echo "make-pictures: ${pictures[*]} made in $out" >&2
