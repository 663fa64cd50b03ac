#!/usr/bin/env bash
# Writes host/terminal/startup_order.txt, the order in which lld lays out the
# program's code and data (--symbol-ordering-file): first what a terminal
# session runs and reads, from its start through the title page, the main
# menu, the information page and the closing page; then what the other
# pages add. Kept together, those pages of the program are the only ones a
# session maps, instead of pages all over the file. A symbol the order names
# that a build does not have is passed over, so the file may be older than
# the code; run this again after larger changes and compare the peak memory
# (bench/terminal_vs_dialog.sh).
#
#   bench/startup_order.sh [PROGRAM]   (default build/voltaquintessence, a build
#   with -ffunction-sections, as the default build is); needs valgrind and gcc,
#   and takes a few minutes (the start is followed one instruction at a time).
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/voltaquintessence}")
out=host/terminal/startup_order.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
gcc -O2 -static -o "$work/ptyrun" bench/ptyrun.c -lutil 2>/dev/null || gcc -O2 -o "$work/ptyrun" bench/ptyrun.c -lutil
gcc -O2 -o "$work/step_trace" bench/step_trace.c

first=(-k '\r' -k 1 -k '\r' -k '\r' -k 4 -k '\r' -k '\r')
# The resistor's bands and results, a typed é and the editing keys, then
# Ohm's law (a current) and the closing page.
rest=(-k '\r' -k '2\r' -k '1\r' -k '5\r' -k '6\r' -k '1\r' -k '3\r' -k '\r'
      -k '\xc3\xa9' -k '\e[D' -k '\e[2~' -k 7 -k '\x7f\x7f\x7f' -k '3\r' -k '1\r' -k '10\r' -k '5\r' -k '0\r' -k '\r'
      -k '5\r' -k '\r')

# The program's symbols, by address: text (t) or data (d).
symbols() {  # kind
  nm -n -S "$program" | awk -v kind="$1" '
    (kind == "t" && $3 ~ /^[tTwW]$/) || (kind == "d" && $3 ~ /^[rRdDbBvV]$/) { print $1, $2, $4 }'
}
# The symbols that hold the addresses of standard input (hex, one a line), in
# the order they first come: the binary search of an address among the
# symbols' starts.
holders() {  # symbols-file
  awk '
    function hex(text,   i, value) {
      value = 0; text = tolower(text)
      for (i = 1; i <= length(text); i++) value = value * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
      return value
    }
    FNR == NR { start[n] = hex($1); end[n] = start[n] + hex($2); name[n++] = $3; next }
    {
      a = hex($1)
      lo = 0; hi = n - 1
      while (lo < hi) { mid = int((lo + hi + 1) / 2); if (start[mid] <= a) lo = mid; else hi = mid - 1 }
      if (n > 0 && start[lo] <= a && a < end[lo] && !(name[lo] in seen)) { seen[name[lo]]; print name[lo] }
    }' "$1" -
}
# The functions of the start, to the first frame, as they first run on this
# processor.
start() {
  "$work/ptyrun" -n 1 -g 600 "${first[@]}" -- "$work/step_trace" -w "$work/start.steps" -- "$program" >/dev/null 2>&1 || true
  holders "$work/text.symbols" < "$work/start.steps"
}
# Functions as they run (mangled), from callgrind's list of what ran.
functions() {  # session-name keys...
  local name=$1; shift
  "$work/ptyrun" -n 1 -g 600 "$@" -- valgrind --tool=callgrind --demangle=no \
    --callgrind-out-file="$work/$name.callgrind" "$program" >/dev/null 2>&1 || true
  awk '/^c?fn=\([0-9]+\) / { sub(/^c?fn=\([0-9]+\) /, ""); sub(/'"'"'[0-9]+$/, ""); if (!($0 ~ /^0x/)) print }' \
    "$work/$name.callgrind"
}
# Data symbols as they are read or written, from lackey's trace of every
# access.
data() {  # session-name keys...
  local name=$1; shift
  "$work/ptyrun" -n 1 -g 600 "$@" -- valgrind --tool=lackey --trace-mem=yes \
    --log-file="$work/$name.lackey" "$program" >/dev/null 2>&1 || true
  awk '/^ [LSM] / { split(substr($0, 4), part, ","); print part[1] }' "$work/$name.lackey" |
    holders "$work/data.symbols"
}
# Under valgrind the string functions run in their AVX2 forms; a processor
# with AVX-512 runs others: every form of each one that ran comes along.
string_forms() {
  grep -E '^__[a-z]+_(sse2|ssse3|sse4_[12]|avx|avx2|evex|avx512)' "$1" | sed -E 's/_(sse2|ssse3|sse4_[12]|avx|avx2|evex|avx512).*//' |
    sed -e 's/^__memcpy$/__memmove/' | sort -u | while read -r family; do
      cut -d' ' -f3 "$work/text.symbols" | grep -E "^${family}_(sse2|ssse3|sse4_[12]|avx|avx2|evex|avx512)" || true
      [ "$family" = __memmove ] && cut -d' ' -f3 "$work/text.symbols" | grep -E '^__memcpy_(sse2|ssse3|avx|avx2|evex|avx512)' || true
    done
}

symbols t > "$work/text.symbols"
symbols d > "$work/data.symbols"
start > "$work/start.functions"
functions first "${first[@]}" > "$work/first.functions"
data first "${first[@]}" > "$work/first.data"
functions rest "${rest[@]}" > "$work/rest.functions"
data rest "${rest[@]}" > "$work/rest.data"
cat "$work/start.functions" "$work/first.functions" > "$work/ran"
string_forms "$work/ran" > "$work/forms"
{
  echo "# What a terminal session runs and reads first, then what the other pages add:"
  echo "# the layout order of the program's code and data (bench/startup_order.sh writes it)."
  cat "$work/start.functions" "$work/first.functions" "$work/forms" "$work/first.data" "$work/rest.functions" \
    "$work/rest.data"
} | awk '/^#/ || !seen[$0]++' > "$out"
echo "$(grep -vc '^#' "$out") symbols in $out"
