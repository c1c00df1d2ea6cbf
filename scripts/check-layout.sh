#!/usr/bin/env bash
# Checks that every folder keeps to the layers it may use:
# - platform/runtime and chart are plain C++ and include no Qt header;
# - platform/system uses Qt Core and D-Bus only, platform/canvas and output no Widgets;
# - only the programs (forms/, export/) and what tests or measures them (tests/, bench/)
#   include a header of forms/ or export/, and forms/ never one of export/ or back;
# - the browser edition (web/) uses chart/ and platform/runtime/ only, and no Qt.
#   bash scripts/check-layout.sh [source folder]
set -uo pipefail
cd "${1:-$(dirname "$0")/..}"

status=0
fail() {
  echo "layout: $1" >&2
  printf '  %s\n' "${@:2}" >&2
  status=1
}
matches() {  # the files under the folders (first arguments) that match the pattern (last)
  local pattern=${*: -1}
  grep -rlE --include='*.h' --include='*.cpp' "$pattern" "${@:1:$#-1}" 2>/dev/null
}

found=$(matches platform/runtime chart 'include <Q')
[ -z "$found" ] || fail "Qt in a plain C++ folder:" $found

found=$(matches platform/system '#include <Q(Widget|Gui|Painter|Image|Application|Svg|Font)')
[ -z "$found" ] || fail "Qt Gui or Widgets in platform/system:" $found

found=$(matches platform/canvas output '#include <Q(Widget|Application|Menu|Action|Dialog|FileDialog|MessageBox|Label|Clipboard)>')
[ -z "$found" ] || fail "Qt Widgets in a canvas or output folder:" $found

found=$(matches web 'include <Q|#include "(forms|export|widgets|output|platform/(system|canvas|window))/')
[ -z "$found" ] || fail "the browser edition uses Qt or a folder above the chart:" $found

found=$(matches platform chart output widgets resources web '#include "(forms|export)/')
[ -z "$found" ] || fail "a library includes a program's header:" $found

found=$(matches forms '#include "export/')
[ -z "$found" ] || fail "the window includes the exporter's header:" $found
found=$(matches export '#include "(forms|widgets)/')
[ -z "$found" ] || fail "the exporter includes a window's header:" $found

# Each layer of the platform includes only the layers below it.
found=$(matches platform/runtime '#include "platform/(system|canvas|window)/')
[ -z "$found" ] || fail "platform/runtime includes a higher layer:" $found
found=$(matches platform/system '#include "platform/(canvas|window)/')
[ -z "$found" ] || fail "platform/system includes a higher layer:" $found
found=$(matches platform/canvas '#include "platform/window/')
[ -z "$found" ] || fail "platform/canvas includes the window layer:" $found
found=$(matches platform chart '#include "(output|widgets|web)/')
[ -z "$found" ] || fail "the platform or the chart includes a folder above it:" $found
found=$(matches output '#include "(widgets|platform/window)/')
[ -z "$found" ] || fail "output includes a Widgets folder:" $found

# The arithmetic is the software extended type on every processor: no long double, no
# floating literal with the suffix L, no assembly in the program (the x87 is a reference
# in tests and benchmarks only).
found=$(matches platform chart output widgets forms export fuzz 'long double|__asm__|\basm *\(|[0-9.][0-9]*([eEpP][-+]?[0-9]+)?L\b')
[ -z "$found" ] || fail "x87 arithmetic in the program:" $found

[ "$status" -eq 0 ] && echo "layout: every folder keeps to its layers"
exit "$status"
