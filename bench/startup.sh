#!/usr/bin/env bash
# Start-up against a bare Qt window: the time from exec to the first window mapped on
# an X display (Xvfb, with openbox unless WM=none), peak memory and CPU time, for the calculator
# and for a bare QWidget program of our own, run in turn, RUNS times each (default 10),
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
export DISPLAY=":$(cat "$work/display")"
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
  local state="$1" program="$2" dir
  dir="$work/$state"
  if [ "$state" = full ]; then
    rm -rf "$dir/data" && cp -r "$work/full-data" "$dir/data"
    cp "$work/full.ini" "$dir/config/quantrel/quantrel.ini"
  fi
  HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/run" \
    XDG_DATA_HOME="$dir/share" "$bin/quantrel_map_watch" "$program"
}

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }

for state in none full; do
  : >"$work/$state-quantrel.txt"
  : >"$work/$state-bare.txt"
  for run in $(seq "$runs"); do
    measure "$state" "$bin/quantrel" >>"$work/$state-quantrel.txt"
    measure "$state" "$bin/quantrel_startup_bare" >>"$work/$state-bare.txt"
    echo "$state $run: quantrel $(tail -1 "$work/$state-quantrel.txt"), bare $(tail -1 "$work/$state-bare.txt")"
  done
done

echo
printf '%-6s %-22s %-22s %-7s %s\n' state "quantrel ms/MiB/cpu" "bare ms/MiB/cpu" ratio "peak RSS MiB"
for state in none full; do
  q="$work/$state-quantrel.txt"
  b="$work/$state-bare.txt"
  qm=$(field map_ms <"$q" | median)
  bm=$(field map_ms <"$b" | median)
  qr=$(field rss_kib <"$q" | sort -n | tail -1)
  br=$(field rss_kib <"$b" | sort -n | tail -1)
  qc=$(field cpu_ms <"$q" | median)
  bc=$(field cpu_ms <"$b" | median)
  awk -v s="$state" -v qm="$qm" -v bm="$bm" -v qr="$qr" -v br="$br" -v qc="$qc" -v bc="$bc" \
    'BEGIN { printf "%-6s %6.1f / %4.1f / %3.0f     %6.1f / %4.1f / %3.0f     %5.2fx  %.1f\n",
             s, qm, qr / 1024, qc, bm, br / 1024, bc, qm / bm, qr / 1024 }'
done
