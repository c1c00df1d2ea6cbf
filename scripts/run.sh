#!/usr/bin/env bash
# Installs what is missing, builds Stabplot and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ ! -x build/forms/stabplot ]; then
  echo "Stabplot is built, but its main window is not there yet: there is no program to start." >&2
  exit 0
fi
exec build/forms/stabplot
