#!/usr/bin/env bash
# The program's modal windows as a window manager meets them: the real program on a
# virtual X display of its own under openbox. For the information dialog, the dialog
# "Fehler in den Daten" and the error box (a p of 300 characters) it reads the hints the
# window carries (dialog type, transient for the program's window, fixed size, Motif hints
# without minimise and maximise), the actions openbox allows (neither minimise, maximise
# nor resize), looks at the caption openbox draws (nothing but the caption text and the
# close box: no icon, no minimise or maximise button), and then minimises the dialog as a
# task bar would: the dialog and the main window must be on the screen again.
#
#   run_frame_test.sh /path/to/stabplot [screenshot folder]
#
# Exit status 0 when every check holds, 1 when one fails, 2 when the stage could not be
# set up. Everything started here is stopped again on every way out.
set -uo pipefail

program=$1
shots=${2:-}
failures=0
log() { printf 'run_frame_test: %s\n' "$*" >&2; }
fail() { log "FAIL: $*"; failures=$((failures + 1)); }
die() { log "$*"; exit 2; }

for tool in Xvfb openbox xdotool xprop xwininfo import convert compare; do
  command -v "$tool" >/dev/null || die "$tool is missing (scripts/install-deps.sh)"
done

started=()
stop_all() {
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill "${started[i]}" 2>/dev/null
  done
  wait 2>/dev/null
}
trap stop_all EXIT

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
started+=($!)
read -r -t 10 -u "$fd" number || die "Xvfb did not start"
export DISPLAY=:$number
openbox >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
started+=($!)

# The id of the visible window named exactly $1, other than $2, waiting up to 10 s.
window_named() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "${2:-none}" | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

main=$(window_named 'Stabdiagramme für Binomialverteilungen') || die "the main window did not appear"
xdotool windowactivate --sync "$main" >/dev/null 2>&1

# The hints of a fixed dialog $2 named $1, and what openbox makes of them.
check_fixed_dialog() {
  local name=$1 dialog=$2 props allowed sizes
  props=$(xprop -id "$dialog" _NET_WM_WINDOW_TYPE WM_TRANSIENT_FOR _MOTIF_WM_HINTS WM_NORMAL_HINTS)
  allowed=$(xprop -id "$dialog" _NET_WM_ALLOWED_ACTIONS)
  # Openbox is told "toolbar" first: the one type for which it leaves off minimise.
  grep -qE '_NET_WM_WINDOW_TYPE\(ATOM\) = (_NET_WM_WINDOW_TYPE_TOOLBAR, )?_NET_WM_WINDOW_TYPE_DIALOG' <<<"$props" ||
    fail "\"$name\" is not a dialog: $(grep WINDOW_TYPE <<<"$props")"
  grep -q 'WM_TRANSIENT_FOR(WINDOW): window id' <<<"$props" || fail "\"$name\" belongs to no window"
  sizes=$(grep -E 'program specified (minimum|maximum) size' <<<"$props" | sed 's/.*size: //' | sort -u | wc -l)
  [ "$(grep -cE 'program specified (minimum|maximum) size' <<<"$props")" = 2 ] && [ "$sizes" = 1 ] ||
    fail "\"$name\" has no fixed size: $(grep -A6 NORMAL_HINTS <<<"$props")"
  # Motif functions: minimise is 0x8, maximise 0x10.
  local functions
  functions=$(sed -n 's/^_MOTIF_WM_HINTS([^)]*) = [^,]*, \([^,]*\),.*/\1/p' <<<"$props")
  [ -n "$functions" ] && (((functions & 0x18) == 0 && (functions & 0x1) == 0)) ||
    fail "\"$name\" offers minimise or maximise in its Motif hints: $functions"
  grep -qE 'MINIMIZE|MAXIMIZE|ACTION_RESIZE' <<<"$allowed" &&
    fail "openbox lets \"$name\" be minimised, maximised or resized: $allowed"
  check_caption "$name" "$dialog"
}

# The caption openbox draws above the dialog $2 named $1: its background runs the same
# across each row, so a strip at its left end (where the icon goes) and one left of the
# close box at the right end (where minimise and maximise go) must each be one colour per
# row, as the caption is where it shows nothing.
check_caption() {
  local name=$1 dialog=$2 info x y width extents left right top shot
  info=$(xwininfo -id "$dialog")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/.*Width: *//p' <<<"$info")
  extents=$(xprop -id "$dialog" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
  IFS=, read -r left right top _ <<<"$extents"
  [ -n "$x" ] && [ -n "$top" ] && [ "$top" -gt 4 ] || { fail "\"$name\" has no caption: $extents"; return; }
  shot=$(mktemp --suffix=.png)
  import -window root "$shot" 2>/dev/null || { fail "no screenshot of \"$name\""; rm -f "$shot"; return; }
  # Rows inside the caption's bevel; the close box takes about a caption's height.
  local rows=$((top - 4)) row=$((y - top + 2)) frame_left=$((x - left)) frame_right=$((x + width + right))
  local strip where differing
  for where in "icon:$((frame_left + 3))" "buttons:$((frame_right - top - 3 - 60))"; do
    strip="60x$rows+${where#*:}+$row"
    differing=$(convert "$shot" -crop "$strip" +repage \( +clone -scale "1x$rows!" -scale "60x$rows!" \) \
      -metric AE -fuzz 3% -compare -format '%[distortion]' info: 2>/dev/null)
    [ "$differing" = 0 ] || fail "the caption of \"$name\" shows ${where%%:*} ($differing pixels differ from its background in $strip)"
  done
  rm -f "$shot"
}

# Checks the modal window named $1, then closes it with the keys $2; with $3 = fixed, also
# the hints of a fixed dialog ("Fehler in den Daten" has an ordinary sizeable frame).
check_modal() {
  local name=$1 close=$2 kind=${3:-} dialog
  dialog=$(window_named "$name" "$main") || { fail "\"$name\" did not appear"; return; }
  sleep 0.5  # openbox sets the allowed actions once it manages the window
  [ -n "$shots" ] && import -window root "$shots/frame-$(tr -c 'A-Za-z0-9\n' '-' <<<"$name").png" 2>/dev/null
  [ "$kind" = fixed ] && check_fixed_dialog "$name" "$dialog"

  # Minimised as a task bar or a key of the window manager does it, with the window it
  # belongs to: both come back.
  xdotool windowminimize "$dialog"
  local back=0
  for _ in $(seq 30); do
    sleep 0.1
    viewable "$dialog" && viewable "$main" && { back=1; break; }
  done
  sleep 0.5
  if ! { [ "$back" = 1 ] && viewable "$dialog" && viewable "$main"; }; then
    fail "after minimising \"$name\" the screen stays empty"
  fi
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1
  xdotool key $close
  for _ in $(seq 50); do
    viewable "$dialog" || break
    sleep 0.1
  done
  viewable "$dialog" && fail "\"$name\" did not close"
  xdotool windowactivate --sync "$main" >/dev/null 2>&1
}

# The information dialog: Info comes last in the designed Tab cycle, followed only by the
# picture, which comes before the first field again.
xdotool key shift+Tab shift+Tab space
check_modal Info Return fixed

# "Fehler in den Daten": n out of range. The focus is back on Info; Tab goes on through the
# picture to n.
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key Tab Tab ctrl+a
xdotool type 1000
xdotool key Return
check_modal 'Fehler in den Daten' Return

# The error box: a p of 300 characters that is no number. The focus is back in n.
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key ctrl+a
xdotool type 10
xdotool key Tab ctrl+a
xdotool type --delay 1 "$(printf 'x%.0s' $(seq 300))"
xdotool key Return
check_modal 'Stabdiagramm für Binomialverteilungen' Return fixed

[ "$failures" = 0 ] && log "all checks hold" || log "$failures checks failed"
[ "$failures" = 0 ]
