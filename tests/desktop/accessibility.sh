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
if ! command -v dbus-run-session >/dev/null; then
  echo "SKIP: dbus-run-session is not installed (scripts/setup.sh installs it)"
  exit 77
fi
if [ -z "$launcher" ] || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "SKIP: at-spi2-core or python3-pyatspi is not installed (scripts/setup.sh installs them)"
  exit 77
fi

if [ -z "${QUANTREL_IN_SESSION:-}" ]; then
  # A session bus of our own, so that nothing of the user's desktop takes part.
  QUANTREL_IN_SESSION=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'fd limit' >&2)
fi

# shellcheck source=tests/desktop/session.sh
source "$here/session.sh" xdotool
"$launcher" --launch-immediately >/dev/null 2>&1 &
pids+=($!)

printf '[Dir]\nSaveDest=%s\n' "$work/data" >"$XDG_CONFIG_HOME/quantrel/quantrel.ini"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" >"$work/quantrel.log" 2>&1 &
pids+=($!)
status=0
timeout 120 /usr/bin/python3 "$here/accessibility.py" || status=$?
[ "$status" -eq 0 ] || cat "$work/quantrel.log"
exit "$status"
