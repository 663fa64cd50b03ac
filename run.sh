#!/usr/bin/env bash
# Builds the program (installing what is missing) and runs it; arguments go to
# the program. The build writes only to standard error, so that standard
# output carries nothing but the program's own.
set -euo pipefail
cd "$(dirname "$0")"
source tools/prerequisites.sh
voltaq_require_packages "${VOLTAQ_BUILD_PACKAGES[@]}"
voltaq_build -- voltaquintessence
exec ./build/voltaquintessence "$@"
