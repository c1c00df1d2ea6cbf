#!/usr/bin/env bash
# Installs what is missing, builds the two programs and starts Stabplot. Only the programs:
# the tests and benchmarks are built by scripts/test.sh (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --programs
source scripts/ccache-env.sh
# A build folder that the test command has configured keeps its configuration (and its
# tests); a new one is configured without tests and benchmarks, which would need the
# test packages.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DSTABPLOT_BUILD_TESTS=OFF -DSTABPLOT_BUILD_BENCHMARKS=OFF
fi
cmake --build build --target stabplot stabplot-export --parallel 2
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Stabplot is built, but there is no display to show its window on." >&2
  echo "On a machine without a desktop, start it on a virtual X server (Debian package xvfb):" >&2
  echo "  xvfb-run -a build/forms/stabplot" >&2
  exit 1
fi
exec build/forms/stabplot
