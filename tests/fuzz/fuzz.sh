#!/usr/bin/env bash
# Builds the fuzzer (clang, libFuzzer, sanitizers) and runs it for a bounded
# time, default 60 seconds, from its committed corpus and the example and
# digest sessions. Any finding fails the run; the input that caused it is kept
# under build/fuzz/findings/ (add it to the corpus once fixed).
#   tests/fuzz/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
case "$seconds" in '' | *[!0-9]*) echo "fuzz: SECONDS must be a whole number, got '$seconds'" >&2; exit 2 ;; esac
scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/findings
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/*.session tests/digests/*.session "$work"
echo "== velbrik_fuzz for ${seconds}s" >&2
if ! build/fuzz/bin/velbrik_fuzz -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
  -artifact_prefix=build/fuzz/findings/ -dict=tests/fuzz/session.dict -max_len=1024 "$work" tests/fuzz/corpus \
  2>build/fuzz/velbrik_fuzz.log; then
  tail -n 60 build/fuzz/velbrik_fuzz.log >&2
  echo "fuzz: the fuzzer found a fault; the input is in build/fuzz/findings/" >&2
  exit 1
fi
grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' build/fuzz/velbrik_fuzz.log >&2 || true
echo "fuzz: 1 passed, 0 failed" >&2
