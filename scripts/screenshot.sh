#!/usr/bin/env bash
# Takes the screenshot for the AppStream metadata: the program under a virtual X server
# with German settings, the preset chart drawn (Enter on the start window), the window
# alone, written to resources/screenshots/stabplot.png.
#
#   bash scripts/screenshot.sh [PROGRAM]
#
# PROGRAM is a built stabplot (default: build/forms/stabplot). The program reads the
# decimal separator from /etc/default/locale; run as root, the script lays a German one
# over it in a mount namespace of its own, so the system's file is left as it is.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/forms/stabplot}")
out=$root/resources/screenshots/stabplot.png
mkdir -p "$(dirname "$out")"

if [ "${STABPLOT_SCREENSHOT_INNER:-}" != 1 ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  printf 'LANG=de_DE.UTF-8\n' >"$work/locale"
  command=(xvfb-run -a -s "-screen 0 1280x1024x24" env STABPLOT_SCREENSHOT_INNER=1 bash "$0" "$program")
  if [ "$(id -u)" -eq 0 ]; then
    unshare -m bash -c 'mount --bind "$1" /etc/default/locale && shift && exec "$@"' \
      sh "$work/locale" "${command[@]}"
  else
    echo "Not root: the chart shows the system's decimal separator." >&2
    "${command[@]}"
  fi
  echo "$out"
  exit 0
fi

# Inside the virtual X server.
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
xdotool windowfocus --sync "$window"
xdotool key --window "$window" Return
# The chart is drawn in response to the key; wait until the window has been repainted.
sleep 2
import -window "$window" -strip -define png:exclude-chunks=date,time "$out"
