#!/usr/bin/env bash
# The window program beside SDL's minimal program (bench/window_minimal.c) on
# a virtual X server (Xvfb; no GPU, so a renderer draws with Mesa's
# llvmpipe), in one run (not a test):
#   - start to the first frame shown, the processor time until then, and the
#     peak memory at that frame and once settled, ROUNDS rounds
#     interleaved, medians;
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
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$0" "${@:2}"
  exit
fi

work="$VOLTAQ_BENCH_WORK" build="$VOLTAQ_BENCH_BUILD"
rounds="${1:-15}" seconds="${2:-20}"
# The server xvfb-run started for this run (it is this script's parent), which
# keeps running between its clients (-noreset), so that no start waits for it
# to reset after the program before.
server=$(pgrep -P "$PPID" Xvfb)

median() { tr ' ' '\n' | grep . | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
# Nanoseconds on a processor of every thread of a process, so far.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2> /dev/null | awk '{t += $1} END {printf "%.0f", t}'; }
now_ms() { echo "${EPOCHREALTIME/./}" | awk '{printf "%.3f", $1 / 1000}'; }

# Starts "$@" with the frame clock and waits for its first frame; sets pid
# and clock.
launch() {
  clock="$work/clock.$RANDOM$RANDOM"
  VOLTAQ_FRAME_CLOCK="$clock" LD_PRELOAD="$work/frame_clock.so" "$work/start" "$@" > /dev/null 2>&1 &
  pid=$!
  until [ -s "$clock" ]; do sleep 0.002; done
}
stop() {
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  sleep 0.2
}
frames() { wc -l < "$clock"; }
focus() { xdotool windowfocus --sync "$(xdotool search --sync --pid "$pid" | head -1)"; }

# window-silent: the title page's beep through SDL's silent driver, to show
# what SDL's search for a sound device costs (env's own start included).
programs=(minimal-surface minimal-renderer window window-direct window-silent)
[ -n "${OLD:-}" ] && programs+=(old-window)
command_of() {
  case $1 in
    minimal-surface) echo "$work/minimal surface" ;;
    minimal-renderer) echo "$work/minimal renderer" ;;
    window) echo "$build/voltaquintessence --window" ;;
    window-direct) echo "$build/voltaquintessence-window --window" ;;
    window-silent) echo "env SDL_AUDIODRIVER=dummy $build/voltaquintessence --window" ;;
    old-window) echo "$OLD/voltaquintessence --window" ;;
  esac
}

declare -A first cpu first_peak settled_peak
for round in $(seq "$rounds"); do
  for name in "${programs[@]}"; do
    launch $(command_of "$name")
    sleep 0.5
    read -r ms _ peak used < "$clock"
    first[$name]+="$ms "
    cpu[$name]+="$used "
    first_peak[$name]+="$peak "
    settled_peak[$name]+="$(awk '/VmHWM/ {print $2}' /proc/"$pid"/status) "
    stop
  done
done
echo "Medians of $rounds rounds, and their ratios to minimal-surface:"
printf "  %-16s %16s %16s %18s %18s\n" "" "first frame" "CPU until then" "memory then" "0.5 s later"
ratio() { bc -l <<< "$(echo "$1" | median) / $(echo "$2" | median)"; }
base=minimal-surface
for name in "${programs[@]}"; do
  printf "  %-16s %8.2f ms x%.3f %8.2f ms x%.3f %8d KiB x%.3f %8d KiB x%.3f\n" "$name" \
    "$(echo "${first[$name]}" | median)" "$(ratio "${first[$name]}" "${first[$base]}")" \
    "$(echo "${cpu[$name]}" | median)" "$(ratio "${cpu[$name]}" "${cpu[$base]}")" \
    "$(echo "${first_peak[$name]}" | median)" "$(ratio "${first_peak[$name]}" "${first_peak[$base]}")" \
    "$(echo "${settled_peak[$name]}" | median)" "$(ratio "${settled_peak[$name]}" "${settled_peak[$base]}")"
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
  ways+=("old, OpenGL|$OLD/voltaquintessence --window|"
    "old, software|$OLD/voltaquintessence --window|SDL_RENDER_DRIVER=software")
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
