#!/usr/bin/env bash
# Starts the real program as an assistive technology meets it: on a virtual X display of
# its own, in a private D-Bus session with its own accessibility bus and registry. Once
# the program shows up in the desktop's accessible tree, atspi_client.py checks what a
# screen reader would read, presses "Zeichne" through the action interface and reads the
# dialogs and the error box.
#
#   run_atspi_test.sh /path/to/stabplot
#
# The exit status is the client's (2 when the stage could not be set up). Everything
# started here is stopped again on every way out.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Debian's python3-pyatspi lives in the system interpreter, not in any other one first
# on PATH.
python=/usr/bin/python3

log() { printf 'run_atspi_test: %s\n' "$*" >&2; }
die() { log "$*"; exit 2; }

# ---------------------------------------------------------------------------------------
# Process bookkeeping: every process started here, stopped with its descendants.

started=()

descendants() {
  local child
  for child in $(pgrep -P "$1" 2>/dev/null); do
    descendants "$child"
    echo "$child"
  done
}

stop_all() {
  local i pid victims=()
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    pid=${started[i]}
    kill -0 "$pid" 2>/dev/null || continue
    victims+=($(descendants "$pid") "$pid")
  done
  [ ${#victims[@]} -eq 0 ] && return
  kill -TERM "${victims[@]}" 2>/dev/null
  # Readiness-style wait for them to go; whatever is left after that is killed.
  for ((i = 0; i < 50; i++)); do
    local alive=0
    for pid in "${victims[@]}"; do
      kill -0 "$pid" 2>/dev/null && alive=1
    done
    [ $alive -eq 0 ] && break
    sleep 0.1
  done
  kill -KILL "${victims[@]}" 2>/dev/null
  for pid in "${started[@]}"; do
    wait "$pid" 2>/dev/null
  done
  started=()
}

# Waits until the command succeeds, for at most $1 seconds; fails early when the process
# $2 (if not empty) has ended.
wait_until() {
  local seconds=$1 watched=$2
  shift 2
  local deadline=$(( ${EPOCHREALTIME/./} + seconds * 1000000 ))
  while :; do
    "$@" >/dev/null 2>&1 && return 0
    if [ -n "$watched" ] && ! kill -0 "$watched" 2>/dev/null; then
      return 1
    fi
    [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# ---------------------------------------------------------------------------------------
# Inside the private D-Bus session: the accessibility bus, the registry, the program and
# the client.

inner() {
  local program=$1
  # The session bus daemon writes its complaints to the error output it was given (a log
  # of its own); this script's messages go where the caller sees them.
  exec 2>&3 3>&-
  trap 'stop_all' EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM

  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || die "no session bus"
  log "session bus: $DBUS_SESSION_BUS_ADDRESS"

  # The bus launcher owns org.a11y.Bus on the session bus and hands out the address of
  # the accessibility bus, a dbus-daemon of its own that it starts at once.
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$workdir/bus-launcher.log" 2>&1 &
  started+=($!)
  local launcher=$!
  # Asking before the launcher owns its name would have the session bus start a second
  # launcher by activation, with a second accessibility bus.
  wait_until 10 "$launcher" name_has_owner "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus &&
    wait_until 10 "$launcher" a11y_bus_address ||
    { cat "$workdir/bus-launcher.log" >&2; die "the accessibility bus did not come up"; }
  local a11y_bus
  a11y_bus=$(a11y_bus_address)
  log "accessibility bus: $a11y_bus"

  # The registry: the desktop object that lists the applications. Started here rather
  # than activated by the bus, so that it is one of ours to stop.
  AT_SPI_BUS_ADDRESS=$a11y_bus /usr/libexec/at-spi2-registryd >"$workdir/registryd.log" 2>&1 &
  started+=($!)
  local registry=$!
  wait_until 10 "$registry" name_has_owner "$a11y_bus" org.a11y.atspi.Registry ||
    { cat "$workdir/registryd.log" >&2; die "the registry did not come up"; }

  # The program, with Qt's bridge switched on whatever the session's settings say. It
  # asks the session bus for the accessibility bus: Qt 6.4 given AT_SPI_BUS_ADDRESS
  # connects to that bus but never registers with the registry.
  QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" >"$workdir/stabplot.log" 2>&1 &
  started+=($!)
  local app=$!
  log "program started: pid $app"

  if ! wait_until 20 "$app" env AT_SPI_BUS_ADDRESS="$a11y_bus" \
         "$python" "$here/atspi_client.py" --present "$app"; then
    kill -0 "$app" 2>/dev/null || log "the program ended early"
    log "the program did not appear in the accessible tree; what the registry lists:"
    AT_SPI_BUS_ADDRESS=$a11y_bus "$python" "$here/atspi_client.py" --list >&2
    log "program output:"
    cat "$workdir/stabplot.log" >&2
    exit 1
  fi

  local status=0
  AT_SPI_BUS_ADDRESS=$a11y_bus "$python" "$here/atspi_client.py" --pid "$app" || status=$?
  if [ -s "$workdir/stabplot.log" ]; then
    log "program output:"
    cat "$workdir/stabplot.log" >&2
  fi
  exit $status
}

a11y_bus_address() {
  local reply
  reply=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null) || return 1
  reply=${reply#"${reply%%[![:space:]]*}"}
  [ -n "$reply" ] || return 1
  printf '%s\n' "$reply"
}

name_has_owner() {
  local reply
  reply=$(dbus-send --bus="$1" --print-reply=literal --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner "string:$2" 2>/dev/null) ||
    return 1
  [[ $reply == *true* ]]
}

# ---------------------------------------------------------------------------------------
# Outside: the virtual X display on a free number, then the private session.

start_display() {
  local first=$(( 200 + ($$ % 700) )) n
  for ((n = first; n < first + 100; n++)); do
    [ -e "/tmp/.X$n-lock" ] && continue
    [ -e "/tmp/.X11-unix/X$n" ] && continue
    : >"$XAUTHORITY"
    xauth -q -f "$XAUTHORITY" add ":$n" . "$(mcookie)" || die "xauth failed"
    rm -f "$workdir/displayfd"
    # Xvfb writes the display number to the descriptor once it accepts clients; when
    # another server took the number first, it ends instead.
    Xvfb ":$n" -screen 0 1280x1024x24 -auth "$XAUTHORITY" -nolisten tcp -noreset \
      -displayfd 3 3>"$workdir/displayfd" >"$workdir/xvfb.log" 2>&1 &
    local xvfb=$!
    if wait_until 10 "$xvfb" test -s "$workdir/displayfd"; then
      started+=($xvfb)
      export DISPLAY=":$n"
      log "display $DISPLAY (Xvfb pid $xvfb)"
      return 0
    fi
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  done
  cat "$workdir/xvfb.log" >&2
  die "no free X display found"
}

if [ "${1:-}" = --inner ]; then
  shift
  inner "$@"
fi

[ $# -eq 1 ] || die "usage: $0 /path/to/stabplot"
program=$(realpath -e "$1") || die "no program at $1"
[ -x "$program" ] || die "not executable: $program"
[ -x "$python" ] || die "$python is missing"
"$python" -c 'import pyatspi' 2>/dev/null ||
  die "pyatspi is missing for $python (scripts/install-deps.sh installs python3-pyatspi)"
for tool in Xvfb xauth mcookie dbus-run-session dbus-send pgrep \
            /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd; do
  command -v "$tool" >/dev/null || die "$tool is missing (see scripts/install-deps.sh)"
done

workdir=$(mktemp -d "${TMPDIR:-/tmp}/stabplot-atspi.XXXXXX") || die "no temporary folder"
export workdir
trap 'stop_all; rm -rf "$workdir"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# A run of its own: no settings, caches or sockets shared with the desktop of whoever
# runs the test, or with a second run beside it.
export XAUTHORITY="$workdir/Xauthority"
export HOME="$workdir/home" XDG_RUNTIME_DIR="$workdir/runtime"
export XDG_CONFIG_HOME="$workdir/home/.config" XDG_CACHE_HOME="$workdir/home/.cache"
export XDG_DATA_HOME="$workdir/home/.local/share"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR" || die "cannot lay out $workdir"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY SESSION_MANAGER
unset NO_AT_BRIDGE QT_QPA_PLATFORM QT_ACCESSIBILITY PYTHONHOME PYTHONPATH

start_display

dbus-run-session -- bash "${BASH_SOURCE[0]}" --inner "$program" \
  3>&2 2>"$workdir/session-bus.log" &
started+=($!)
session=$!
wait "$session"
status=$?
if [ $status -eq 2 ] && [ -s "$workdir/session-bus.log" ]; then
  log "session bus output:"
  cat "$workdir/session-bus.log" >&2
fi
exit $status
