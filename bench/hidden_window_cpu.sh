#!/usr/bin/env bash
# CPU use of the game while its window is shown, unmapped and minimised, and
# of the peer mahjong games found on the machine, in one run under one Xvfb.
# Each program gets a fresh HOME, settles, and is then measured for the same
# number of seconds in each state: its process's user + system time (all
# threads, from /proc/<pid>/stat) over the wall time, in % of one core.
# The states, in order: shown and then unmapped (xdotool windowunmap) with no
# window manager; then openbox starts and manages the window, and it is
# minimised (openbox iconifies it) and shown again.
#
# Needs Xvfb, xdotool and openbox; the peers (gnome-mahjongg, kmahjongg,
# xmahjongg) are measured when installed, skipped otherwise. None of them is a
# dependency of the project: install them for the measurement only.
#
#   bench/hidden_window_cpu.sh [build folder] [seconds per state]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="$(cd "${1:-build}" && pwd)"
MEASURE_S="${2:-10}"
SETTLE_S=8 # start-up and loading, then the title or the board
CHANGE_S=2 # after a change of state, before measuring
TICKS_PER_S="$(getconf CLK_TCK)"

for tool in Xvfb xdotool openbox; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done

WORK="$(mktemp -d)"
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

number=90
while [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ]; do number=$((number + 1)); done
export DISPLAY=":${number}"
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
PIDS+=($!)
sleep 1
export LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy KEL_NO_MESSAGE_BOX=1
export QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=1
# The desktop programs want a session bus; each gets one of its own.
SESSION=()
command -v dbus-run-session >/dev/null && SESSION=(dbus-run-session --)

# The process's CPU time so far, in clock ticks (user + system, every thread).
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# % of one core that the process used over the next MEASURE_S seconds.
measure() {
  local before after
  before="$(ticks "$1")"
  sleep "$MEASURE_S"
  after="$(ticks "$1")"
  awk -v d="$((after - before))" -v hz="$TICKS_PER_S" -v s="$MEASURE_S" 'BEGIN { printf "%.1f", 100 * d / hz / s }'
}

# The program's visible top-level window: by its process id, else by its class.
find_window() {
  local pid="$1" class="$2" window=""
  for _ in $(seq 1 40); do
    window="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -1 || true)"
    [ -z "$window" ] && window="$(xdotool search --onlyvisible --class "$class" 2>/dev/null | tail -1 || true)"
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.5
  done
  return 1
}

# run NAME CLASS FOLDER COMMAND...: one row of the table.
run() {
  local name="$1" class="$2" folder="$3"
  shift 3
  if ! command -v "$1" >/dev/null && [ ! -x "$folder/$1" ]; then
    echo "| $name | not installed | | | |"
    return
  fi
  local home="$WORK/home-$name"
  mkdir -p "$home"
  (cd "$folder" && exec env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    "${SESSION[@]}" "$@" >"$WORK/$name.log" 2>&1) &
  local launcher=$!
  PIDS+=("$launcher")
  sleep "$SETTLE_S"
  local pid="$launcher"
  if [ ${#SESSION[@]} -gt 0 ]; then
    pid="$(pgrep -n -P "$launcher" -f -- "$(basename "$1")" || true)"
  fi
  local window
  if [ -z "$pid" ] || ! window="$(find_window "$pid" "$class")"; then
    echo "| $name | no window (see $WORK/$name.log) | | | |"
    kill "$launcher" 2>/dev/null || true
    return
  fi
  PIDS+=("$pid")
  local shown unmapped minimised again
  shown="$(measure "$pid")"
  xdotool windowunmap --sync "$window"
  sleep "$CHANGE_S"
  unmapped="$(measure "$pid")"
  xdotool windowmap --sync "$window"
  openbox >/dev/null 2>&1 &
  local wm=$!
  PIDS+=("$wm")
  sleep "$CHANGE_S"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  sleep "$CHANGE_S"
  xdotool windowminimize --sync "$window" >/dev/null 2>&1 || xdotool windowminimize "$window"
  sleep "$CHANGE_S"
  minimised="$(measure "$pid")"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowmap --sync "$window"
  sleep "$CHANGE_S"
  again="$(measure "$pid")"
  echo "| $name | $shown % | $unmapped % | $minimised % | $again % |"
  kill "$pid" 2>/dev/null || true
  kill "$wm" 2>/dev/null || true
  sleep 1
}

echo "CPU use, % of one core, ${MEASURE_S} s per state, $(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| program | shown, no window manager | unmapped, no window manager | minimised, openbox | shown again, openbox |"
echo "|---|---|---|---|---|"
run vavadid vavadid "$BUILD_DIR" ./vavadid
run gnome-mahjongg gnome-mahjongg "$PWD" /usr/games/gnome-mahjongg
run kmahjongg kmahjongg "$PWD" /usr/games/kmahjongg
run xmahjongg xmahjongg "$PWD" /usr/games/xmahjongg
