#!/usr/bin/env bash
# Builds the program as a web page: OUTDIR receives index.html, its script,
# voltaquintessence.js and voltaquintessence.wasm, static files that any web
# server (or `python3 -m http.server` in OUTDIR) can serve. Installs the
# emscripten toolchain first when it is missing, as the quick start does.
#   tools/build-web.sh OUTDIR
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: tools/build-web.sh OUTDIR" >&2
  exit 2
fi
top="$(cd "$(dirname "$0")/.." && pwd)"
source "$top/tools/prerequisites.sh"
voltaq_require_packages cmake make emscripten

build="$top/build-web"
mkdir -p "$build/tmp"
# Debian's emscripten finds its JavaScript modules only through NODE_PATH,
# and its scratch files go to a TMPDIR of its own, not a shared /tmp. Its
# system libraries come prebuilt (a frozen cache), so nothing is compiled
# for it here; and emcc writes no HTML (index.html is our own), so its HTML
# minifier, missing from the package, never runs.
export NODE_PATH=/usr/share/nodejs
export TMPDIR="$build/tmp"
emcmake cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$build" -j"$(nproc)"

mkdir -p "$1"
cp "$build/page/index.html" "$build/page/voltaq-web.js" \
   "$build/page/voltaquintessence.js" "$build/page/voltaquintessence.wasm" "$1/"
echo "The page is in $1: serve it with (cd $1 && python3 -m http.server) and open http://127.0.0.1:8000/"
