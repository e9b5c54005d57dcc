#!/usr/bin/env bash
# Builds everything with warnings fatal and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --workflow --preset ci
