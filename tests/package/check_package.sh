#!/usr/bin/env bash
# Makes the Debian package of a build folder that is built already and checks it:
# lintian, the files it must hold, the validators on its desktop entry and metadata, and
# its programs run from the unpacked tree.
#
#   bash tests/package/check_package.sh SOURCE_DIR BUILT_DIR PACKAGE_DIR
#
# The package is made by scripts/package.sh --from, from the install rules and the
# packaging of the build in BUILT_DIR (the test command's), into PACKAGE_DIR; the Release
# build of scripts/package.sh differs from it only in its compiler flags. Every failed
# check is reported, and the script exits with 1 if there was one.
set -uo pipefail

source_dir=$(realpath "${1:?source folder}")
built_dir=$(realpath "${2:?built build folder}")
package_dir=$(realpath -m "${3:?folder for the package}")

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

mkdir -p "$package_dir"
deb=$(bash "$source_dir/scripts/package.sh" --from "$built_dir" "$package_dir" 2>"$package_dir/package.log") || {
  cat "$package_dir/package.log"
  echo "FAIL: the package could not be made"
  exit 1
}
echo "package: $deb"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# lintian: errors fail, everything else is shown.
lintian --pedantic "$deb" >"$tmp/lintian" 2>&1
lintian_status=$?
sed 's/^/lintian: /' "$tmp/lintian"
if grep -q '^E: ' "$tmp/lintian"; then
  fail "lintian reports errors"
elif [ $lintian_status -ne 0 ] && ! grep -q '^[WIPX]: ' "$tmp/lintian"; then
  fail "lintian did not run (exit status $lintian_status)"
else
  pass "lintian reports no errors"
fi

# The control data.
control=$(dpkg-deb -f "$deb" Package Version Architecture Section Priority Depends Homepage Maintainer)
echo "$control" | sed 's/^/control: /'
for field in "Package: stabplot" "Section: math" "Priority: optional"; do
  grep -qx "$field" <<<"$control" && pass "control has $field" || fail "control lacks $field"
done
for dependency in fonts-liberation fonts-dejavu-core qt6-qpa-plugins qt6-translations-l10n \
                  libqt6svg6 libqt6printsupport6 libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
  grep -q "^Depends:.*\b$dependency\b" <<<"$control" \
    && pass "depends on $dependency" || fail "does not depend on $dependency"
done

root=$tmp/root
dpkg-deb -x "$deb" "$root" || { fail "dpkg-deb -x"; exit 1; }

expect_file() {
  if [ -f "$root/$1" ] && [ -s "$root/$1" ]; then pass "$1"; else fail "$1 is missing or empty"; fi
}

for program in stabplot stabplot-export; do
  expect_file "usr/bin/$program"
  [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is not executable"
  description=$(file -b "$root/usr/bin/$program")
  case "$description" in
    ELF*", stripped"*) pass "usr/bin/$program is stripped" ;;
    *) fail "usr/bin/$program is not a stripped program: $description" ;;
  esac
done

expect_file usr/share/applications/stabplot.desktop
for size in 16 24 32 48 64 128 256; do
  icon=usr/share/icons/hicolor/${size}x${size}/apps/stabplot.png
  expect_file "$icon"
  [ -f "$root/$icon" ] || continue
  description=$(file -b "$root/$icon")
  [[ "$description" == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] \
    && pass "$icon is $size by $size with transparency" || fail "$icon: $description"
done
expect_file usr/share/icons/hicolor/scalable/apps/stabplot.svg
if [ -f "$root/usr/share/icons/hicolor/scalable/apps/stabplot.svg" ]; then
  xmllint --noout "$root/usr/share/icons/hicolor/scalable/apps/stabplot.svg" \
    && pass "the SVG icon is well-formed XML" || fail "the SVG icon is not well-formed XML"
fi
metainfo=usr/share/metainfo/io.github.stabplot.Stabplot.metainfo.xml
expect_file "$metainfo"
expect_file usr/share/doc/stabplot/copyright
expect_file usr/share/doc/stabplot/changelog.Debian.gz
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$root/usr/share/doc/stabplot/copyright" 2>/dev/null \
  && pass "copyright is machine-readable" || fail "copyright has no DEP-5 Format line"
grep -qx 'License: GPL-3.0-or-later' "$root/usr/share/doc/stabplot/copyright" 2>/dev/null \
  && pass "copyright names GPL-3.0-or-later" || fail "copyright does not name GPL-3.0-or-later"

# Manual pages: compressed, and formatted by man without a warning.
for page in stabplot stabplot-export; do
  for folder in usr/share/man/man1 usr/share/man/de/man1; do
    file=$folder/$page.1.gz
    expect_file "$file"
    [ -f "$root/$file" ] || continue
    gzip -t "$root/$file" || fail "$file is not gzip data"
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
      man --warnings -E UTF-8 -l -Tutf8 -Z "$root/$file" 2>&1 >/dev/null)
    [ -z "$warnings" ] && pass "$file formats without warnings" \
      || fail "$file: $warnings"
  done
done

# The validators, on the installed files.
if [ -f "$root/$metainfo" ]; then
  appstreamcli validate --no-net --no-color "$root/$metainfo" >"$tmp/appstream" 2>&1 \
    && pass "appstreamcli validate" || { cat "$tmp/appstream"; fail "appstreamcli validate"; }
fi
if [ -f "$root/usr/share/applications/stabplot.desktop" ]; then
  output=$(desktop-file-validate "$root/usr/share/applications/stabplot.desktop" 2>&1)
  status=$?
  [ $status -eq 0 ] && [ -z "$output" ] && pass "desktop-file-validate is silent" \
    || fail "desktop-file-validate (exit status $status): $output"
fi

# The unpacked exporter itself.
export QT_QPA_PLATFORM=offscreen
version=$("$root/usr/bin/stabplot-export" --version 2>&1)
[ "$version" = "stabplot-export 1.0" ] && pass "stabplot-export --version" \
  || fail "stabplot-export --version printed \"$version\", not \"stabplot-export 1.0\""
if "$root/usr/bin/stabplot-export" -n 10 -p 0.5 --decimal-separator . -o "$tmp/x.png"; then
  description=$(file -b "$tmp/x.png")
  [[ "$description" == "PNG image data, 593 x 377,"* ]] && pass "stabplot-export wrote a PNG" \
    || fail "stabplot-export wrote no 593 by 377 PNG: $description"
else
  fail "stabplot-export -n 10 -p 0.5 -o x.png failed"
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
