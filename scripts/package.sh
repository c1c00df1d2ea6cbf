#!/usr/bin/env bash
# Builds the Debian package: a Release build in build-package/ (or the folder given)
# without tests and benchmarks, then cpack -G DEB. Prints the path of the .deb.
# With --from, packages a build folder that is built already (the test command's, whose
# package test checks what these install rules and this packaging make of it), in the
# folder given second (package/ of the build folder unless given), without building.
#
#   bash scripts/package.sh [BUILD_DIR]
#   bash scripts/package.sh --from BUILT_DIR [PACKAGE_DIR]
#
# The build folder is kept, so a second run rebuilds only what changed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)

# Makes the package of a built folder in the given folder and prints its path.
pack() {  # <build folder> <package folder>
  mkdir -p "$2"
  # Only this build's package in the folder afterwards, so the path below is the one.
  rm -f "$2"/stabplot_*.deb
  (cd "$2" && cpack -G DEB --config "$1/CPackConfig.cmake" -B "$2" >&2)
  local debs=("$2"/stabplot_*.deb)
  if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "package.sh: cpack left no single stabplot_*.deb in $2" >&2
    exit 1
  fi
  echo "${debs[0]}"
}

if [ "${1:-}" = --from ]; then
  built=$(realpath "${2:?package.sh --from needs a build folder}")
  if [ ! -f "$built/CPackConfig.cmake" ]; then
    echo "package.sh: $built is no configured build folder of Stabplot" >&2
    exit 1
  fi
  pack "$built" "$(realpath -m "${3:-$built/package}")"
  exit 0
fi

build=$(realpath -m "${1:-$root/build-package}")

bash "$root/scripts/install-deps.sh"
source "$root/scripts/ccache-env.sh"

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
pack "$build" "$build"
