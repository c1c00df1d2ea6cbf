#!/usr/bin/env bash
# Installs what is missing, builds Stabplot with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir build --output-on-failure --parallel 2
