#!/usr/bin/env bash
# Installs what is missing, builds Stabplot with its tests and runs every test; then the
# sanitizer run and the fuzz targets.
# Their builds run beside the main build and its tests, at the lowest priority, so that they
# take only the processor time that those leave (while a test waits for a browser, an X
# server or an emulator); their output is in build-asan/build.log and build-fuzz/build.log.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
mkdir -p build-asan build-fuzz
# In a session of its own, which Linux schedules as a group of its own where autogroups are
# on: so the group itself is given the lowest priority, not only its processes.
setsid nice -n 19 bash -c '{ echo 19 >/proc/self/autogroup; } 2>/dev/null || true
  bash scripts/sanitize.sh --build >build-asan/build.log 2>&1 &&
  bash scripts/fuzz.sh --build >build-fuzz/build.log 2>&1' &
side=$!
# Whatever ends this script ends that build too (its own process group).
trap 'kill -- -$side 2>/dev/null || true' EXIT
bash scripts/build.sh
ctest --test-dir build --output-on-failure --parallel 2
if ! wait $side; then
  echo "test.sh: the sanitizer or fuzz build failed:" >&2
  tail -n 60 build-asan/build.log build-fuzz/build.log 2>/dev/null >&2
  exit 1
fi
trap - EXIT
# The same C++ tests under AddressSanitizer and UndefinedBehaviorSanitizer, then the
# conversions under libFuzzer for about half a minute each.
bash scripts/sanitize.sh --test
bash scripts/fuzz.sh
