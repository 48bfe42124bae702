#!/usr/bin/env bash
# Start-up against a bare Qt window: the time from exec to the first window mapped on
# an X display (Xvfb, with openbox unless WM=none), peak memory and CPU time, for the
# calculator, for a bare QWidget program of our own and for the same with a label and 72
# buttons (the least any window with text pays), run in turn, RUNS times each (default 10),
# with no state (a first run) and with a full day's state (five full equation files, a
# kept tape of 999 lines). Prints each run and the medians and ratios.
#   [WM=none|openbox] bash bench/startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-10}"
cmake --preset default >/dev/null
cmake --build --preset default --target quantrel quantrel_startup_bare quantrel_startup_state \
  quantrel_map_watch >/dev/null
bin="$PWD/build/bin"

work="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset QT_QPA_PLATFORM
# Users have a window manager, which frames the window before it maps; WM=none
# measures on the bare display.
if [ "${WM:-openbox}" != none ]; then
  "${WM:-openbox}" >/dev/null 2>&1 &
  wm=$!
  trap 'kill $wm $xvfb 2>/dev/null; rm -rf "$work"' EXIT
  sleep 1
fi

# Each state has its own home; the data folder is named in the settings, so nothing
# lands beside the program.
home() {
  local dir="$work/$1"
  mkdir -p "$dir/config/quantrel" "$dir/run" "$dir/data"
  chmod 700 "$dir/run"
  echo "$dir"
}
none="$(home none)"
printf '[Dir]\nSaveDest=%s\n' "$none/data" >"$none/config/quantrel/quantrel.ini"
full="$(home full)"
QT_QPA_PLATFORM=offscreen "$bin/quantrel_startup_state" "$full/data" \
  "$full/config/quantrel/quantrel.ini"
cp -r "$full/data" "$work/full-data"
cp "$full/config/quantrel/quantrel.ini" "$work/full.ini"

# One run: prints "map_ms=.. rss_kib=.. cpu_ms=..". The calculator's state is put back
# first, as its end stores (the tape grows by a separator at each start).
measure() {
  local state="$1" dir
  shift
  dir="$work/$state"
  if [ "$state" = full ]; then
    rm -rf "$dir/data" && cp -r "$work/full-data" "$dir/data"
    cp "$work/full.ini" "$dir/config/quantrel/quantrel.ini"
  fi
  HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/run" \
    XDG_DATA_HOME="$dir/share" "$bin/quantrel_map_watch" "$@"
}

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }

# The calculator, the bare window, and the window with text (see bare_window.cpp).
programs=("$bin/quantrel" "$bin/quantrel_startup_bare" "$bin/quantrel_startup_bare text")
names=(quantrel bare text)
for state in none full; do
  for name in "${names[@]}"; do : >"$work/$state-$name.txt"; done
  for run in $(seq "$runs"); do
    line="$state $run:"
    for i in "${!names[@]}"; do
      # shellcheck disable=SC2086 # the program's words: its path and its argument
      measure "$state" ${programs[$i]} >>"$work/$state-${names[$i]}.txt"
      line="$line ${names[$i]} $(tail -1 "$work/$state-${names[$i]}.txt"),"
    done
    echo "${line%,}"
  done
done

echo
printf '%-6s %-20s %-20s %-20s %-10s %-10s %s\n' state "quantrel ms/MiB/cpu" "bare ms/MiB/cpu" \
  "text ms/MiB/cpu" "/ bare" "/ text" "peak RSS MiB"
for state in none full; do
  summary=""
  for name in "${names[@]}"; do
    f="$work/$state-$name.txt"
    summary="$summary $(field map_ms <"$f" | median) $(field rss_kib <"$f" | sort -n | tail -1)"
    summary="$summary $(field cpu_ms <"$f" | median)"
  done
  # shellcheck disable=SC2086 # nine numbers, one word each
  set -- $summary
  awk -v s="$state" -v qm="$1" -v qr="$2" -v qc="$3" -v bm="$4" -v br="$5" -v bc="$6" \
    -v tm="$7" -v tr="$8" -v tc="$9" \
    'BEGIN { printf "%-6s %5.1f / %4.1f / %3.0f   %5.1f / %4.1f / %3.0f   %5.1f / %4.1f / %3.0f   %5.2fx     %5.2fx     %.1f\n",
             s, qm, qr / 1024, qc, bm, br / 1024, bc, tm, tr / 1024, tc, qm / bm, qm / tm, qr / 1024 }'
done
