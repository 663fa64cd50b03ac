#!/usr/bin/env bash
# Builds the program and every test (installing what is missing) and runs all tests.
set -euo pipefail
cd "$(dirname "$0")"
source tools/prerequisites.sh
voltaq_require_packages "${VOLTAQ_BUILD_PACKAGES[@]}" "${VOLTAQ_TEST_PACKAGES[@]}"
# In CI a warning fails the build, so that -Wswitch catches a page left out
# of a dispatch.
werror=OFF
if [ "${CI:-}" = true ]; then werror=ON; fi
voltaq_build -DVOLTAQ_TESTS=ON -DVOLTAQ_WERROR="$werror"
cd build
ctest --output-on-failure -j"$(nproc)"
