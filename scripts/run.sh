#!/usr/bin/env bash
# Installs what is missing, builds Stabplot and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Stabplot is built, but there is no display to show its window on." >&2
  echo "On a machine without a desktop, start it on a virtual X server:" >&2
  echo "  xvfb-run -a build/forms/stabplot" >&2
  exit 1
fi
exec build/forms/stabplot
