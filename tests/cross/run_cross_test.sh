#!/usr/bin/env bash
# Builds the core (platform/runtime and chart, no Qt) with its unit tests and its checker for
# arm64 and wasm32, runs them there under emulation (qemu-aarch64, node), and compares the
# checker's output of each with that of this machine's build. Fails on any difference and
# prints the three outputs.
#   bash tests/cross/run_cross_test.sh <source folder> <folder for the builds> <native table_hash>
#     [build type] [1: warnings are errors, as in the native build]
set -euo pipefail
src=$(cd "$1" && pwd)
out=$2
native=$3
type=${4:-RelWithDebInfo}
werror=${5:-0}
mkdir -p "$out"
out=$(cd "$out" && pwd)

source "$src/scripts/ccache-env.sh"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# emscripten's compilers load Debian's acorn from /usr/share/nodejs. Their cache of system
# libraries comes prebuilt with the package; the cache they use here is a folder of this
# build that links to it, so that its lock file lies in a folder we may write.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_CACHE=$out/emscripten-cache
mkdir -p "$EM_CACHE"
ln -sfn /usr/share/emscripten/cache/sysroot "$EM_CACHE/sysroot"
cp -f /usr/share/emscripten/cache/sysroot_install.stamp "$EM_CACHE/"

# The builds are optimised as the native one is, but without its debug information: nothing
# is debugged there, and it would take a good part of the compile time and make the wasm32
# programs, which node reads at every start, several times larger.
build() {  # <name> <toolchain file> <target...>
  local dir=$out/$1
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$src" -B "$dir" -G Ninja -DSTABPLOT_CORE_ONLY=ON -DCMAKE_BUILD_TYPE="$type" \
      -DSTABPLOT_WERROR="$werror" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
      -DCMAKE_TOOLCHAIN_FILE="$src/cmake/toolchains/$2" "${launcher[@]}" >"$dir.configure.log" 2>&1 ||
      { tail -n 30 "$dir.configure.log"; return 1; }
  fi
  cmake --build "$dir" --parallel 2 --target "${@:3}" -- -k 0 >>"$dir.build.log" 2>&1 ||
    { grep -E -A6 'error:|FAILED:' "$dir.build.log" | head -n 60; return 1; }
}

# The unit tests of the core (a cross build leaves out the sweeps and the differential tests),
# each program with all its cases in one process (tests/CMakeLists.txt; on wasm32 without the
# cases that need a C library's locales).
unit_tests() {  # <name>
  if ctest --test-dir "$out/$1" --parallel 2 --output-on-failure --timeout 900 \
    >"$out/$1.ctest.log" 2>&1; then
    grep 'tests passed' "$out/$1.ctest.log" | sed "s/^/$1 unit tests: /"
  else
    grep -E 'tests passed|\*\*\*' "$out/$1.ctest.log" | tail -n 40 | sed "s/^/$1 unit tests: /"
    return 1
  fi
}

# Builds the checker for a target and runs it with the given command, then builds and runs
# the unit tests; the checker's output lands in output[<name>].
declare -A output
target() {  # <name> <toolchain file> <command running the checker...>
  local name=$1 toolchain=$2
  shift 2
  echo "== $name"
  : >"$out/$name.build.log"
  if ! build "$name" "$toolchain" table_hash; then
    output[$name]="(not built)"
    status=1
    return
  fi
  output[$name]=$("$@") || { output[$name]+=" (the checker failed)"; status=1; }
  echo "${output[$name]}"
  # Built after the checker, so that a unit test that does not build leaves the comparison.
  # The programs that did build are run even where another did not.
  build "$name" "$toolchain" all || { echo "$name: not every unit test builds"; status=1; }
  unit_tests "$name" || status=1
}

status=0
echo "== x86-64"
output[x86-64]=$("$native")
echo "${output[x86-64]}"
target arm64 aarch64-linux-gnu.cmake qemu-aarch64 -L /usr/aarch64-linux-gnu "$out/arm64/tests/cross/table_hash"
target wasm32 emscripten.cmake node --no-experimental-fetch "$out/wasm32/tests/cross/table_hash.js"

for name in arm64 wasm32; do
  if [ "${output[$name]}" != "${output[x86-64]}" ]; then
    echo "cross: the checker's output on $name differs from that on x86-64" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "cross: the same results on x86-64, arm64 and wasm32"
exit "$status"
