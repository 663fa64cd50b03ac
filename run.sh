#!/usr/bin/env bash
# Builds the program (installing what is missing) and runs it; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
source tools/prerequisites.sh
voltaq_require_packages "${VOLTAQ_BUILD_PACKAGES[@]}"
voltaq_build -DVOLTAQ_TESTS=OFF
exec ./build/voltaquintessence "$@"
