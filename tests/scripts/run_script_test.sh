#!/usr/bin/env bash
# scripts/run.sh on a fresh machine as root, with cmake, apt-get and dpkg-query replaced by
# stand-ins that record their calls: it installs only the programs' packages, configures a
# new build folder without tests and benchmarks, and builds only the two programs; a folder
# that scripts/build.sh configured keeps its configuration. scripts/build.sh switches tests
# and benchmarks on.
# Usage: run_script_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

mkdir -p "$work/tree/scripts" "$work/bin"
cp "$source_dir"/scripts/{run.sh,build.sh,install-deps.sh,ccache-env.sh} "$work/tree/scripts/"
log="$work/calls"
# No package is installed; apt-get, cmake and id only say what they were asked.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
echo not-installed
STUB
for tool in apt-get cmake; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$log" >"$work/bin/$tool"
done
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
chmod +x "$work/bin"/*

run() {
  : >"$log"
  (cd "$work/tree" && env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" bash "$@" >"$work/out" 2>&1) &&
    status=0 || status=$?
}

# A fresh machine: no build folder yet.
run scripts/run.sh
[ "$status" -eq 1 ] || fail "run.sh without a display: exit status $status, not 1"
grep -q 'xvfb-run -a build/forms/stabplot' "$work/out" || fail "run.sh does not say how to start without a display"
grep -q '^apt-get update' "$log" || fail "run.sh does not update the package lists"
install=$(grep '^apt-get install' "$log" || true)
for package in g++ cmake ninja-build ccache qt6-base-dev qt6-svg-dev qt6-qpa-plugins libxcb1-dev \
  fonts-liberation qt6-translations-l10n; do
  [[ " $install " == *" $package "* ]] || fail "run.sh does not install $package"
done
for package in googletest libbenchmark-dev xvfb lintian emscripten g++-aarch64-linux-gnu libmpfr-dev; do
  [[ " $install " != *" $package "* ]] || fail "run.sh installs $package, which only the tests need"
done
configure=$(grep '^cmake -S' "$log" || true)
[[ "$configure" == *"-DSTABPLOT_BUILD_TESTS=OFF"* && "$configure" == *"-DSTABPLOT_BUILD_BENCHMARKS=OFF"* ]] ||
  fail "run.sh configures a new folder with tests or benchmarks: $configure"
build=$(grep '^cmake --build' "$log" || true)
[ "$build" = "cmake --build build --target stabplot stabplot-export --parallel 2" ] ||
  fail "run.sh builds more than the two programs: $build"

# A folder configured before keeps its configuration.
mkdir -p "$work/tree/build"
touch "$work/tree/build/CMakeCache.txt"
run scripts/run.sh
! grep -q '^cmake -S' "$log" || fail "run.sh configures a folder that was configured before"
grep -q '^cmake --build build --target stabplot stabplot-export' "$log" || fail "run.sh does not build the programs"

# The test command's build switches tests and benchmarks on again.
run scripts/build.sh
configure=$(grep '^cmake -S' "$log" || true)
[[ "$configure" == *"-DSTABPLOT_BUILD_TESTS=ON"* && "$configure" == *"-DSTABPLOT_BUILD_BENCHMARKS=ON"* ]] ||
  fail "build.sh does not switch tests and benchmarks on: $configure"
install=$(grep '^apt-get install' "$log" || true)
[[ " $install " == *" googletest "* ]] || fail "build.sh does not install the tests' packages"

[ "$failures" -eq 0 ] && echo "run.sh and build.sh: all checks passed"
exit $((failures > 0))
