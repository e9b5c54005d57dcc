#!/usr/bin/env bash
# The README's pictures are what the build makes: scripts/make-pictures.sh
# makes them afresh into a scratch folder, and each must equal the committed
# one in docs/, byte for byte. (browser.png and frame-time.png come from real
# time, the page's animation frames and the benchmark's clock: not here.)
#   tests/readme_pictures.sh BIN-DIR SCRATCH-DIR
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:?the folder of velbrik-run and velbrik-play} scratch=${2:?a scratch folder}
rm -rf "$scratch"
"$top/scripts/make-pictures.sh" --bin "$bin" --out "$scratch"
differing=()
for picture in demo.gif game.png status-1024x768.png status-2048x2048.png cockpit.png; do
  cmp -s "$scratch/$picture" "$top/docs/$picture" || differing+=("$picture")
done
if [ ${#differing[@]} -gt 0 ]; then
  echo "readme_pictures: the build makes other pictures than docs/ holds: ${differing[*]}" \
    "(made in $scratch; scripts/make-pictures.sh remakes docs/)" >&2
  exit 1
fi
echo "readme_pictures: docs/ holds what the build makes"
