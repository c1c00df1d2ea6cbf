#!/usr/bin/env bash
# Installs what is missing, then configures and builds Stabplot with its tests and
# benchmarks in build/ (Ninja, two jobs). Tests and benchmarks are switched on here, as a
# folder that scripts/run.sh configured first has them off.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DSTABPLOT_BUILD_TESTS=ON -DSTABPLOT_BUILD_BENCHMARKS=ON -DSTABPLOT_WERROR=ON
cmake --build build --parallel 2
