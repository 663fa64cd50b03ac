#!/usr/bin/env bash
# The terminal host measured from outside, beside dialog and a floor, in the
# same run: each round runs the program (title page, information page,
# closing page), `dialog --menu` (one choice), `whiptail --menu` where it is
# installed, and the floor (bench/floor.c: a static C program that writes a
# 2,000-byte frame and exits) on fresh 80x25 ptys, one after the other, so
# that all see the same machine. It prints the medians of the rounds, the
# ratios to dialog and, for the first frame, the CPU and the memory, the
# share of dialog's cost above the floor that the program takes:
# (program - floor) / (dialog - floor). With valgrind, callgrind counts the
# instructions to the first frame and per typed key; with strace, the system
# calls before the first frame are counted. A benchmark, not a test: it
# asserts nothing.
#
#   bench/terminal_vs_dialog.sh [PROGRAM] [ROUNDS]     (defaults:
#   build/voltaquintessence, 31); needs gcc and dialog (apt-get install dialog).
#
# Every program runs with LC_ALL=C.UTF-8 and TERM=xterm-256color.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/voltaquintessence}")
rounds=${2:-31}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

command -v dialog >/dev/null || { echo "dialog is not installed (apt-get install dialog)" >&2; exit 1; }
# Static, so that the harness's own memory does not count in the child's peak.
gcc -O2 -static -o "$work/ptyrun" bench/ptyrun.c -lutil 2>/dev/null ||
  gcc -O2 -o "$work/ptyrun" bench/ptyrun.c -lutil
gcc -O2 -static -o "$work/floor" bench/floor.c
ptyrun="$work/ptyrun"
floor="$work/floor"

# Title page, Return; main menu, 1 (the typed character), Return;
# information page, Return; main menu, 4, Return; closing page, Return.
session=(-k '\r' -k 1 -k '\r' -k '\r' -k 4 -k '\r' -k '\r')
menu=(--title Calculator --menu "Choose a function:" 12 40 4 1 Voltage 2 Current 3 Resistance 4 Quit)
peers=(dialog)
command -v whiptail >/dev/null && peers+=(whiptail)

# One line per run: first_frame cpu maxrss bytes_of_the_typed_key key_to_echo_ms
measure() {
  "$ptyrun" -n 1 "$@" | awk '
    /medians:/ { for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] } }
    /bytes per segment/ {
      match($0, /\[2\]=[0-9.]+/); bytes = substr($0, RSTART + 4, RLENGTH - 4)
      match($0, /last-byte ms:.*/); tail = substr($0, RSTART)
      match(tail, /\[2\]=[0-9.]+/); echo = substr(tail, RSTART + 4, RLENGTH - 4)
      if (bytes == "") bytes = "-"; if (echo == "") echo = "-"
    }
    END { sub(/ms/, "", v["first_frame"]); sub(/ms/, "", v["cpu"]); print v["first_frame"], v["cpu"], v["maxrss"], bytes, echo }'
}

for ((round = 0; round < rounds; round++)); do
  measure "${session[@]}" -- "$program" >> "$work/runs.ours"
  for peer in "${peers[@]}"; do measure -k '\r' -- "$peer" "${menu[@]}" >> "$work/runs.$peer"; done
  measure -- "$floor" >> "$work/runs.floor"
done

median() {  # column of a file
  cut -d' ' -f"$2" "$1" | grep -v '^-$' | sort -g | awk '{ a[NR] = $1 } END { print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) }'
}
number() { [[ $1 =~ ^[0-9.]+$ ]]; }
ratio() { number "$1" && number "$2" && awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }' || echo -; }
# (ours - floor) / (dialog - floor)
above() {
  number "$1" && number "$2" && number "$3" &&
    awk -v a="$1" -v b="$2" -v f="$3" 'BEGIN { if (b - f > 0) printf "%.3f", (a - f) / (b - f); else print "-" }' || echo -
}

printf '%s rounds on an 80x25 pty, TERM=xterm-256color, LC_ALL=C.UTF-8, medians\n' "$rounds"
header=$(printf '%-26s %9s %9s' "" "floor" "program"; for peer in "${peers[@]}"; do printf ' %9s' "$peer"; done
         printf ' %8s %12s' "/dialog" "above floor")
echo "$header"
row() {  # label column
  local f o d
  f=$(median "$work/runs.floor" "$2"); o=$(median "$work/runs.ours" "$2"); d=$(median "$work/runs.dialog" "$2")
  printf '%-26s %9s %9s' "$1" "$f" "$o"
  for peer in "${peers[@]}"; do printf ' %9s' "$(median "$work/runs.$peer" "$2")"; done
  printf ' %8s %12s\n' "$(ratio "$o" "$d")" "$(above "$o" "$d" "$f")"
}
row "first frame (ms)" 1
row "CPU of the session (ms)" 2
row "peak memory (KiB)" 3
printf '%-26s %9s %9s\n' "bytes for a typed key" "" "$(median "$work/runs.ours" 4)"
printf '%-26s %9s %9s\n' "typed key to its echo (ms)" "" "$(median "$work/runs.ours" 5)"

if command -v strace >/dev/null; then
  # System calls before the first frame's write, execve and that write
  # included (the first write to the terminal of 100 bytes or more).
  count() {
    awk '/^write\(1, .*= [0-9]+$/ { n = $NF + 0; if (n >= 100) { print NR; found = 1; exit } } END { if (!found) print "-" }' "$1"
  }
  "$ptyrun" -n 1 "${session[@]}" -- strace -o "$work/calls.ours" "$program" >/dev/null 2>&1 || true
  "$ptyrun" -n 1 -k '\r' -- strace -o "$work/calls.dialog" dialog "${menu[@]}" >/dev/null 2>&1 || true
  "$ptyrun" -n 1 -- strace -o "$work/calls.floor" "$floor" >/dev/null 2>&1 || true
  printf '%-26s %9s %9s %9s\n' "system calls to the frame" "$(count "$work/calls.floor")" "$(count "$work/calls.ours")" \
    "$(count "$work/calls.dialog")"
fi

if command -v valgrind >/dev/null; then
  total() { callgrind_annotate "$1" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'; }
  # Instructions to the first frame: callgrind dumps when the first key is
  # due, once the frame has been quiet for a second (valgrind is slow); the
  # floor has no key and is counted whole.
  (cd "$work" && "$ptyrun" -n 1 -g 1000 -D "${session[@]}" -- valgrind --tool=callgrind \
     --callgrind-out-file="$work/first.%p" "$program" >/dev/null 2>&1) || true
  (cd "$work" && "$ptyrun" -n 1 -g 1000 -D -k '\r' -- valgrind --tool=callgrind \
     --callgrind-out-file="$work/dialog.%p" dialog "${menu[@]}" >/dev/null 2>&1) || true
  "$ptyrun" -n 1 -- valgrind --tool=callgrind --callgrind-out-file="$work/floor.out" "$floor" >/dev/null 2>&1 || true
  first=$(ls "$work"/first.*.1 2>/dev/null | head -1)
  dialog_first=$(ls "$work"/dialog.*.1 2>/dev/null | head -1)
  ours_i=$([ -n "$first" ] && total "$first" || echo -)
  dialog_i=$([ -n "$dialog_first" ] && total "$dialog_first" || echo -)
  floor_i=$(total "$work/floor.out" || echo -)
  printf '%-26s %9s %9s %9s %8s %12s\n' "instructions to the frame" "$floor_i" "$ours_i" "$dialog_i" \
    "$(ratio "$ours_i" "$dialog_i")" "$(above "$ours_i" "$dialog_i" "$floor_i")"
  # Per typed key: a session with 24 more typed keys (1 and Backspace) than another.
  more=(-k '\r'); for ((i = 0; i < 12; i++)); do more+=(-k 1 -k '\x7f'); done; more+=(-k 4 -k '\r' -k '\r')
  "$ptyrun" -n 1 -g 150 -k '\r' -k 4 -k '\r' -k '\r' -- valgrind --tool=callgrind \
    --callgrind-out-file="$work/short.out" "$program" >/dev/null 2>&1 || true
  "$ptyrun" -n 1 -g 150 "${more[@]}" -- valgrind --tool=callgrind \
    --callgrind-out-file="$work/long.out" "$program" >/dev/null 2>&1 || true
  short=$(total "$work/short.out"); long=$(total "$work/long.out")
  [ -n "$short" ] && [ -n "$long" ] && printf '%-26s %9s %9s\n' "instructions a typed key" "" "$(( (long - short) / 24 ))"
fi
