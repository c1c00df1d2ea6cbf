#!/usr/bin/env bash
# Installs what is missing, then configures and builds Stabplot in build/ (Ninja, two jobs).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DSTABPLOT_WERROR=ON
cmake --build build --parallel 2
