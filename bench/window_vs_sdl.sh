#!/usr/bin/env bash
# The window program beside SDL's minimal program (bench/window_minimal.c) on
# a virtual X server (Xvfb; no GPU, so a renderer draws with Mesa's
# llvmpipe), in one run (not a test):
#   - start to the first frame shown, and the peak memory at that frame and
#     once settled, ROUNDS rounds interleaved, medians;
#   - a typed key (sent by a fresh xdotool, whose own start is included) to
#     the frame that shows it, median of 11;
#   - the CPU of waiting for a key for SECONDS, focused with the cursor
#     blinking, then without the focus, in share of one processor (the X
#     server's too), for each way of drawing: the window's own pixels (the
#     program's way) and SDL's renderer (SDL_FRAMEBUFFER_ACCELERATION=1),
#     with OpenGL and with SDL's software renderer.
# Frames are timed by bench/window_frame_clock.c, preloaded into every
# program alike. With OLD=DIR (the build folder of another version) its
# window program is measured too.
# Usage: bench/window_vs_sdl.sh [BUILD_DIR] [ROUNDS] [SECONDS]
#        (needs xvfb, xauth, xdotool, libsdl2-dev, bc)
set -euo pipefail
if [ -z "${VOLTAQ_BENCH_WORK:-}" ]; then
  build="$(realpath "${1:-build}")"
  here="$(dirname "$(realpath "$0")")"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  cc -O2 "$here/window_minimal.c" -o "$work/minimal" $(sdl2-config --cflags --libs)
  cc -O2 -shared -fPIC "$here/window_frame_clock.c" -o "$work/frame_clock.so" $(sdl2-config --cflags) -ldl
  cc -O2 "$here/window_start.c" -o "$work/start"
  VOLTAQ_BENCH_WORK="$work" VOLTAQ_BENCH_BUILD="$build" \
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "${@:2}"
  exit
fi

work="$VOLTAQ_BENCH_WORK" build="$VOLTAQ_BENCH_BUILD"
rounds="${1:-15}" seconds="${2:-20}"
server=$(pgrep -n -f "Xvfb ${DISPLAY} ")

median() { tr ' ' '\n' | grep . | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
# Nanoseconds on a processor of every thread of a process, so far.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2> /dev/null | awk '{t += $1} END {printf "%d", t}'; }
now_ms() { echo "${EPOCHREALTIME/./}" | awk '{printf "%.3f", $1 / 1000}'; }

# Starts "$@" with the frame clock and waits for its first frame; sets pid
# and clock.
launch() {
  clock="$work/clock.$RANDOM$RANDOM"
  VOLTAQ_FRAME_CLOCK="$clock" LD_PRELOAD="$work/frame_clock.so" "$work/start" "$@" > /dev/null 2>&1 &
  pid=$!
  until [ -s "$clock" ]; do sleep 0.002; done
}
stop() { kill "$pid"; wait "$pid" 2> /dev/null || true; }
frames() { wc -l < "$clock"; }
focus() { xdotool windowfocus --sync "$(xdotool search --sync --pid "$pid" | head -1)"; }

programs=(minimal-surface minimal-renderer window window-direct)
[ -n "${OLD:-}" ] && programs+=(old-window)
command_of() {
  case $1 in
    minimal-surface) echo "$work/minimal surface" ;;
    minimal-renderer) echo "$work/minimal renderer" ;;
    window) echo "$build/voltaquintessence --window" ;;
    window-direct) echo "$build/voltaquintessence-window --window" ;;
    old-window) echo "$OLD/voltaquintessence --window" ;;
  esac
}

declare -A first first_peak settled_peak
for round in $(seq "$rounds"); do
  for name in "${programs[@]}"; do
    launch $(command_of "$name")
    sleep 0.5
    read -r ms _ peak < "$clock"
    first[$name]+="$ms "
    first_peak[$name]+="$peak "
    settled_peak[$name]+="$(awk '/VmHWM/ {print $2}' /proc/"$pid"/status) "
    stop
  done
done
echo "Start to the first frame, median of $rounds rounds; peak memory at that frame and 0.5 s later:"
base_ms=$(echo "${first[minimal-surface]}" | median)
base_at=$(echo "${first_peak[minimal-surface]}" | median)
base_peak=$(echo "${settled_peak[minimal-surface]}" | median)
for name in "${programs[@]}"; do
  ms=$(echo "${first[$name]}" | median)
  at=$(echo "${first_peak[$name]}" | median)
  peak=$(echo "${settled_peak[$name]}" | median)
  printf "  %-16s %7.2f ms %6d KiB %6d KiB  (x%.3f, x%.3f, x%.3f of minimal-surface)\n" "$name" "$ms" "$at" "$peak" \
    "$(bc -l <<< "$ms / $base_ms")" "$(bc -l <<< "$at / $base_at")" "$(bc -l <<< "$peak / $base_peak")"
done

# A typed key to its echo: "1" and Backspace in turn at the main menu's prompt.
launch "$build/voltaquintessence" --window
focus
xdotool key Return
sleep 1
echoes=""
for i in $(seq 11); do
  before=$(frames)
  typed=$(now_ms)
  if [ $((i % 2)) = 1 ]; then xdotool key 1; else xdotool key BackSpace; fi
  until [ "$(frames)" -gt "$before" ]; do sleep 0.001; done
  shown=$(sed -n "$((before + 1))p" "$clock" | awk '{print $2}')
  echoes+="$(bc -l <<< "$shown - $typed") "
done
stop
printf "A typed key to its echo: %.2f ms (xdotool's start included)\n" "$(echo "$echoes" | median)"

# Waiting for a key: focused (the cursor blinks), then without the focus
# (another window has it).
idle() {
  local before server_before
  before=$(cpu_ns "$pid") server_before=$(cpu_ns "$server")
  sleep "$seconds"
  printf "%6.3f %% (X server %6.3f %%)" "$(bc -l <<< "($(cpu_ns "$pid") - $before) / ($seconds * 10^7)")" \
    "$(bc -l <<< "($(cpu_ns "$server") - $server_before) / ($seconds * 10^7)")"
}
echo "Waiting for a key for $seconds s, CPU in share of one processor:"
ways=("the window's pixels|$build/voltaquintessence --window|"
  "SDL renderer, OpenGL|$build/voltaquintessence --window|SDL_FRAMEBUFFER_ACCELERATION=1"
  "SDL renderer, software|$build/voltaquintessence --window|SDL_FRAMEBUFFER_ACCELERATION=1 SDL_RENDER_DRIVER=software"
  "minimal-surface|$work/minimal surface|")
if [ -n "${OLD:-}" ]; then
  ways+=("old, OpenGL|$OLD/voltaquintessence --window|" "old, software|$OLD/voltaquintessence --window|SDL_RENDER_DRIVER=software")
fi
for way in "${ways[@]}"; do
  IFS='|' read -r name command settings <<< "$way"
  # shellcheck disable=SC2086
  env $settings $command > /dev/null 2>&1 &
  pid=$!
  focus
  sleep 1
  focused=$(idle)
  "$work/minimal" surface & thief=$!
  xdotool windowfocus --sync "$(xdotool search --sync --pid "$thief" | head -1)"
  sleep 0.5
  unfocused=$(idle)
  kill "$thief" "$pid"
  wait "$thief" "$pid" 2> /dev/null || true
  printf "  %-22s focused %s, unfocused %s\n" "$name" "$focused" "$unfocused"
done
