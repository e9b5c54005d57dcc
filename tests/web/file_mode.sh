#!/usr/bin/env bash
# The node runner creates its outputs with the permissions the process's umask
# leaves, as the Linux runner does: 0644 under 022, 0600 under 077.
#   tests/web/file_mode.sh NODE RUNNER.js SESSION SCRATCH-DIR
set -euo pipefail
node=$1 runner=$2 session=$3 scratch=$4
mkdir -p "$scratch"
for case in 022:644 077:600 002:664; do
  mask=${case%:*} want=${case#*:}
  rm -f "$scratch/trace.jsonl"
  (umask "$mask" && "$node" "$runner" --script "$session" --trace "$scratch/trace.jsonl")
  got=$(stat -c %a "$scratch/trace.jsonl")
  [ "$got" = "$want" ] || { echo "file_mode: under umask $mask the trace has mode $got, not $want" >&2; exit 1; }
done
echo "file_mode: the trace's mode follows the umask"
