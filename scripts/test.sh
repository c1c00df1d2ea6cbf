#!/usr/bin/env bash
# Installs what is missing, builds Stabplot with its tests and runs every test; then the
# sanitizer run and the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir build --output-on-failure --parallel 2
# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, then the conversions
# under libFuzzer for about half a minute each.
bash scripts/sanitize.sh
bash scripts/fuzz.sh
