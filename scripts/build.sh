#!/usr/bin/env bash
# Installs what is missing, then configures and builds Stabplot with its tests and
# benchmarks in build/ (Ninja, two jobs). Tests and benchmarks are switched on here, as a
# folder that scripts/run.sh configured first has them off.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/ccache-env.sh
# Its programs are stripped for the package as Debian strips them: the package test
# packages this build. Its debug information is the line tables, which a crash's backtrace
# needs; the full information would cost a sixth of the compile time.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DSTABPLOT_BUILD_TESTS=ON -DSTABPLOT_BUILD_BENCHMARKS=ON -DSTABPLOT_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DCMAKE_STRIP="$PWD/scripts/strip-for-debian.sh"
cmake --build build --parallel 2
