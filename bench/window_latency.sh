#!/usr/bin/env bash
# Window latency under a virtual X server (not a test): the time from start
# to the first frame shown, beside SDL's own empty window with a renderer,
# from a key event to the frame that echoes it, and the CPU time that the
# cursor's blink costs while the window has the focus. Frames are timed by the
# window's test read-back (VOLTAQ_WINDOW_CAPTURE), which adds its own copy.
# Usage: bench/window_latency.sh [build/voltaquintessence]  (needs xvfb, xdotool, libsdl2-dev)
set -euo pipefail
binary="$(realpath "${1:-build/voltaquintessence}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/empty.c" <<'C'
#include <SDL2/SDL.h>
#include <stdio.h>
/* SDL's own start: a window, a renderer, one cleared frame. */
int main(void) {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window *w = SDL_CreateWindow("empty", 0, 0, 960, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer *r = SDL_CreateRenderer(w, -1, SDL_RENDERER_TARGETTEXTURE);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  printf("shown\n");
  fflush(stdout);
  SDL_Quit();
  return 0;
}
C
cc "$work/empty.c" -o "$work/empty" $(sdl2-config --cflags --libs)

cat > "$work/measure.sh" <<'SH'
#!/usr/bin/env bash
set -euo pipefail
binary="$1" work="$2" runs=10
now() { date +%s%N; }
empty=0 first=0 echo=0
for i in $(seq $runs); do
  start=$(now); "$work/empty" > /dev/null; empty=$((empty + $(now) - start))
  frames="$work/frames$i"; mkdir -p "$frames"
  start=$(now)
  VOLTAQ_WINDOW_CAPTURE="$frames" SDL_AUDIODRIVER=dummy "$binary" --window & pid=$!
  until grep -q " wait keys=0 " "$frames/frames.txt" 2>/dev/null; do sleep 0.001; done
  first=$((first + $(now) - start))
  id=$(xdotool search --sync --classname voltaquintessence | head -1)
  xdotool windowfocus --sync "$id"
  xdotool key Return
  until grep -q " wait keys=1 " "$frames/frames.txt"; do sleep 0.001; done
  start=$(now); xdotool key 1
  until grep -q " wait keys=2 " "$frames/frames.txt"; do sleep 0.001; done
  echo=$((echo + $(now) - start))
  if [ "$i" = 1 ]; then
    # Four seconds of waiting, focused: 16 blinks.
    ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
    before=$(ticks); sleep 4; blinkTicks=$(($(ticks) - before))
  fi
  kill "$pid"; wait "$pid" 2>/dev/null || true
done
echo "SDL's empty window, start to first frame:  $((empty / runs / 1000)) us"
echo "--window, start to first frame:            $((first / runs / 1000)) us"
echo "key event to its echo (includes xdotool):  $((echo / runs / 1000)) us"
echo "CPU of one blink, focused:                 $((blinkTicks * 1000 / $(getconf CLK_TCK) / 16)) ms"
SH
chmod +x "$work/measure.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/measure.sh" "$binary" "$work"
