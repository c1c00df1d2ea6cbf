#!/usr/bin/env bash
# Builds the core (platform/runtime and chart, no Qt) with its unit tests and its checker for
# arm64 and wasm32, runs them there under emulation (qemu-aarch64, node), and compares the
# checker's output of each with that of this machine's build. Fails on any difference and
# prints the three outputs.
#   bash tests/cross/run_cross_test.sh <source folder> <folder for the builds> <native table_hash> [build type]
set -euo pipefail
src=$(cd "$1" && pwd)
out=$2
native=$3
type=${4:-RelWithDebInfo}
mkdir -p "$out"
out=$(cd "$out" && pwd)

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

build() {  # <name> <toolchain file>
  local dir=$out/$1
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$src" -B "$dir" -G Ninja -DSTABPLOT_CORE_ONLY=ON -DCMAKE_BUILD_TYPE="$type" \
      -DCMAKE_TOOLCHAIN_FILE="$src/cmake/toolchains/$2" "${launcher[@]}" >"$dir.configure.log" 2>&1 ||
      { cat "$dir.configure.log"; return 1; }
  fi
  cmake --build "$dir" --parallel 2 >"$dir.build.log" 2>&1 || { tail -n 60 "$dir.build.log"; return 1; }
}

status=0
echo "== x86-64"
x86=$("$native")
echo "$x86"

echo "== arm64 (qemu-aarch64)"
build arm64 aarch64-linux-gnu.cmake
arm64=$(qemu-aarch64 -L /usr/aarch64-linux-gnu "$out/arm64/tests/cross/table_hash")
echo "$arm64"
ctest --test-dir "$out/arm64" --parallel 2 --output-on-failure --timeout 600 >"$out/arm64.ctest.log" 2>&1 ||
  { status=1; grep -E 'tests passed|Failed|\*\*\*' "$out/arm64.ctest.log" | tail -n 40; }
grep 'tests passed' "$out/arm64.ctest.log" | sed 's/^/arm64 unit tests: /'

echo "== wasm32 (node)"
build wasm32 emscripten.cmake
wasm32=$(node --no-experimental-fetch "$out/wasm32/tests/cross/table_hash.js")
echo "$wasm32"
ctest --test-dir "$out/wasm32" --parallel 2 --output-on-failure --timeout 600 >"$out/wasm32.ctest.log" 2>&1 ||
  { status=1; grep -E 'tests passed|Failed|\*\*\*' "$out/wasm32.ctest.log" | tail -n 40; }
grep 'tests passed' "$out/wasm32.ctest.log" | sed 's/^/wasm32 unit tests: /'

if [ "$x86" != "$arm64" ] || [ "$x86" != "$wasm32" ]; then
  echo "cross: the checker's output differs between the targets" >&2
  diff <(echo "$x86") <(echo "$arm64") | sed 's/^/x86-64 vs arm64: /' >&2 || true
  diff <(echo "$x86") <(echo "$wasm32") | sed 's/^/x86-64 vs wasm32: /' >&2 || true
  status=1
fi
[ "$status" -eq 0 ] && echo "cross: the same results on x86-64, arm64 and wasm32"
exit "$status"
