#!/usr/bin/env bash
# Installs what is missing, builds the browser edition and prints the path of its one file,
# stabplot.html, as the last line. The build lands in build-web/ (or the folder given), with
# the edition to install from a web server (manifest and service worker) in its app/.
# With --test, then runs the bindings' tests under node and the page's tests in chromium,
# WebKit and Firefox, which compare with the exporter named by STABPLOT_EXPORT
# (build/export/stabplot-export unless given).
#   bash scripts/web.sh [--test] [build folder]
# STABPLOT_CORE_DIR names another folder whose chart/ and platform/runtime/ are compiled.
set -euo pipefail
cd "$(dirname "$0")/.."
run_tests=false
if [ "${1:-}" = --test ]; then
  run_tests=true
  shift
fi
out=${1:-build-web}
mkdir -p "$out"
out=$(cd "$out" && pwd)

bash scripts/install-deps.sh --web >&2
source scripts/ccache-env.sh
# The tests' packages (playwright-core, puppeteer-core, axe-core), exactly as the lock file pins them.
if [ ! -f web/node_modules/.package-lock.json ] || ! cmp -s web/package-lock.json web/node_modules/.stabplot-lock; then
  (cd web && npm ci --no-audit --no-fund --ignore-scripts >&2 && cp package-lock.json node_modules/.stabplot-lock)
fi

# emscripten's compilers load Debian's acorn from /usr/share/nodejs. Their system
# libraries come prebuilt with the package; the cache they use is a folder of this build
# that links to them, so that its lock file lies in a folder we may write.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_CACHE=$out/emscripten-cache
mkdir -p "$EM_CACHE"
ln -sfn /usr/share/emscripten/cache/sysroot "$EM_CACHE/sysroot"
cp -f /usr/share/emscripten/cache/sysroot_install.stamp "$EM_CACHE/"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
core=()
[ -n "${STABPLOT_CORE_DIR:-}" ] && core=(-DSTABPLOT_CORE_DIR="$(cd "$STABPLOT_CORE_DIR" && pwd)")
# Optimised for speed, not size: -O3 draws a chart in a quarter of -Os's time, for a page a
# tenth larger.
if ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$out/core/CMakeCache.txt" 2>/dev/null; then
  cmake -S web -B "$out/core" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    "${launcher[@]}" "${core[@]}" >&2
fi
cmake --build "$out/core" --parallel 2 >&2
# The labels' font: the file of Liberation Sans that the desktop draws with here (through
# fontconfig, as Qt finds it), cut down to the glyphs the chart's labels use, the digits and
# both separators (and "q=" of the question charts' threshold), with its names and licence
# notice.
font=$(fc-match -f '%{file}' 'Liberation Sans:style=Regular')
if [ "$(fc-query -f '%{family[0]}' "$font")" != "Liberation Sans" ]; then
  echo "web.sh: Liberation Sans is not installed (fonts-liberation)" >&2
  exit 1
fi
/usr/bin/python3 -m fontTools.subset "$font" --text='0123456789,.q=' --name-IDs='*' --flavor=woff \
  --output-file="$out/core/canvasfont.woff" 2>/dev/null
node web/tools/assemble.mjs "$out/core/stabplot-core.js" "$out/stabplot.html" "$out/core/canvasfont.woff" \
  --app "$out/app" >&2
if [ "$run_tests" = true ]; then
  STABPLOT_WEB_BUILD=$out node --test web/tests/ >&2
fi
echo "$out/stabplot.html"
