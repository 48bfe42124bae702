#!/usr/bin/env bash
# The real program as a screen reader meets it: on a private session bus with the
# accessibility bus, under Xvfb and openbox, accessibility.py drives it over AT-SPI.
# Exits 77 (skipped) when a tool is missing.
#   accessibility.sh PATH-TO-quantrel
set -euo pipefail

app="$1"
here="$(cd "$(dirname "$0")" && pwd)"
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher="$candidate" && break
done
for tool in Xvfb openbox xdotool xprop dbus-run-session; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done
if [ -z "$launcher" ] || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "SKIP: at-spi2-core or python3-pyatspi is not installed (scripts/setup.sh installs them)"
  exit 77
fi

if [ -z "${QUANTREL_IN_SESSION:-}" ]; then
  # A session bus of our own, so that nothing of the user's desktop takes part.
  QUANTREL_IN_SESSION=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'fd limit' >&2)
fi

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
"$launcher" --launch-immediately >/dev/null 2>&1 &
pids+=($!)

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/quantrel" "$XDG_RUNTIME_DIR" "$work/data"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[Dir]\nSaveDest=%s\n' "$work/data" >"$XDG_CONFIG_HOME/quantrel/quantrel.ini"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" >"$work/quantrel.log" 2>&1 &
pids+=($!)
status=0
timeout 120 /usr/bin/python3 "$here/accessibility.py" || status=$?
[ "$status" -eq 0 ] || cat "$work/quantrel.log"
exit "$status"
