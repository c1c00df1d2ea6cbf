#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Stabplot need,
# and only those that are missing. With --programs, only what building and running the
# two programs needs (scripts/run.sh), without the tests' and the package's tools; with
# --web, only what building and testing the browser edition needs (scripts/web.sh).
set -euo pipefail

mode=all
case "${1:-}" in
  --programs) mode=programs ;;
  --web) mode=web ;;
  "") ;;
  *)
    echo "usage: $0 [--programs | --web]" >&2
    exit 2
    ;;
esac

program_packages=(
  # toolchain
  g++ cmake ninja-build pkg-config
  # a compiler cache, so that builds in several folders of the same sources compile once
  ccache
  # Qt 6 Widgets with moc/uic/rcc, D-Bus and SVG, and the platform plugins (xcb, offscreen)
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev libgl-dev
  # the program's own check that the X display is there, before Qt aborts without it
  libxcb1-dev
  # fonts: Liberation Sans stands in for Arial, DejaVu as the general sans-serif
  fonts-liberation fonts-dejavu-core fontconfig
  # the German Qt translations and the SVG plugin, which the program loads at run time
  qt6-translations-l10n libqt6svg6
)

test_packages=(
  # version control, for working on the sources
  git
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # the PDF tests: page size, fonts, text and a rendering of a PDF file
  poppler-utils
  # sanitizers and fuzzing
  clang libclang-rt-14-dev
  # the layout of the C++ sources, checked by a test
  clang-format-14
  # the German locale definitions, which a test compiles with localedef for the C library
  locales
  # the smoke test: a virtual X display, key input and window inspection
  xvfb xauth xdotool x11-utils libx11-dev
  # the window frame test: a window manager that reads the dialogs' hints as desktops do
  openbox
  # the accessibility test: a private session bus, the AT-SPI bus and registry, and
  # Debian's Python client for it (run with /usr/bin/python3)
  dbus dbus-bin dbus-daemon at-spi2-core python3 python3-gi gir1.2-atspi-2.0 python3-pyatspi
  procps util-linux
  # the Debian package: building it (cpack's dependency search), checking it and its
  # desktop entry, AppStream metadata and manual pages
  dpkg-dev file lintian desktop-file-utils appstream man-db groff-base gzip
  # (the package's run-time dependencies beyond its libraries, the German Qt translations
  # and the SVG plugin, are among the programs' packages above, so the checks run
  # against them)
  # the screenshot for the AppStream metadata (import)
  imagemagick
  # the arithmetic's reference in the tests: correctly rounded functions at any precision
  libmpfr-dev
  # the core on other processors: arm64 by cross compiler under user-mode emulation,
  # WebAssembly by emscripten under node
  g++-aarch64-linux-gnu qemu-user emscripten nodejs
)

web_packages=(
  # the browser edition: the core compiled to WebAssembly by emscripten, its build and its
  # tests run by node, its page tested in Debian's chromium (driven by playwright-core from
  # npm, never a browser of its own)
  cmake ninja-build emscripten nodejs chromium
  # the page's canvas font: Liberation Sans, the desktop's canvas font here, embedded in the
  # page cut down by fonttools' pyftsubset to the glyphs the chart's labels use, the file
  # found as the desktop finds it (fontconfig)
  fonts-liberation fontconfig python3-fonttools
  # the page's tests in the two other engines: WebKitGTK's browser driven by its WebDriver
  # server under a virtual X display, in a German locale the tests compile (localedef and
  # the locale definitions), and firefox-esr, driven by puppeteer-core from npm
  webkit2gtk-driver xvfb locales firefox-esr
)
# npm comes with some builds of nodejs, with which Debian's npm package conflicts.
command -v npm >/dev/null 2>&1 || web_packages+=(npm)

case "$mode" in
  programs) packages=("${program_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  all) packages=("${program_packages[@]}" "${test_packages[@]}" "${web_packages[@]}") ;;
esac

missing=()
for pkg in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$pkg")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

install_cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive "${install_cmd[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update
  sudo DEBIAN_FRONTEND=noninteractive "${install_cmd[@]}"
else
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && ${install_cmd[*]}" >&2
  exit 1
fi
