#!/usr/bin/env bash
# Builds the Debian package: a Release build in build-package/ (or the folder given)
# without tests and benchmarks, then cpack -G DEB. Prints the path of the .deb.
#
#   bash scripts/package.sh [BUILD_DIR]
#
# The build folder is kept, so a second run rebuilds only what changed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-package}")

bash "$root/scripts/install-deps.sh"

# Debian's hardening flags (stack protector, fortified libc calls, read-only
# relocations bound at start), and file names in the binaries relative to the tree.
# Given on the command line rather than in the environment, so they hold for a
# build folder configured before as well.
flags() { (cd "$root" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }
cxxflags="$(flags CPPFLAGS) $(flags CXXFLAGS)"
ldflags=$(flags LDFLAGS)

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DSTABPLOT_WERROR=ON \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
  -DCMAKE_STRIP="$root/scripts/strip-for-debian.sh" \
  -DSTABPLOT_BUILD_TESTS=OFF \
  -DSTABPLOT_BUILD_BENCHMARKS=OFF >&2
cmake --build "$build" -j2 >&2

# Only this build's package in the folder afterwards, so the path below is the one.
rm -f "$build"/stabplot_*.deb
(cd "$build" && cpack -G DEB >&2)

debs=("$build"/stabplot_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "package.sh: cpack left no single stabplot_*.deb in $build" >&2
  exit 1
fi
echo "${debs[0]}"
