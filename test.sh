#!/usr/bin/env bash
# Builds the program and every test (installing what is missing) and runs all
# tests. A test that cannot run here (one that needs root, or a missing tool)
# is skipped, and the summary at the end says why.
set -euo pipefail
cd "$(dirname "$0")"
source tools/prerequisites.sh
voltaq_require_packages "${VOLTAQ_BUILD_PACKAGES[@]}" "${VOLTAQ_TEST_PACKAGES[@]}"
voltaq_require_packages --optional "${VOLTAQ_OPTIONAL_TEST_PACKAGES[@]}"
# In CI a warning fails the build, so that -Wswitch catches a page left out
# of a dispatch.
werror=OFF
if [ "${CI:-}" = true ]; then werror=ON; fi
voltaq_build -DVOLTAQ_TESTS=ON -DVOLTAQ_WERROR="$werror"

# The outcome of each test as CTest's JUnit report gives it, with the reason
# that each skipped test printed: a line "skipped: REASON" (a test left out
# of this build), or GoogleTest's "FILE:LINE: Skipped" with the reason on the
# next line. Then one closing line of counts.
summarize() {
  local line name="" status="" reason="" reasonNext=no passed=0 failed=0 skipped=0 why
  local -A skips=() skipCount=()
  local -a reasons=()
  while IFS= read -r line; do
    case $line in
      *'<testcase name="'*)
        name=${line#*<testcase name=\"}
        name=${name%%\"*}
        status=${line##* status=\"}
        status=${status%%\"*}
        reason="" reasonNext=no
        ;;
      *'</testcase>'*)
        case $status in
          run) passed=$((passed + 1)) ;;
          fail) failed=$((failed + 1)) ;;
          *)
            skipped=$((skipped + 1))
            why=${reason:-no reason given}
            [ "$status" != disabled ] || why="disabled (the DISABLED property)"
            [ -n "${skipCount[$why]-}" ] || reasons+=("$why")
            skips[$why]+=$'\n    '"$(xml_text "$name")"
            skipCount[$why]=$((${skipCount[$why]-0} + 1))
            ;;
        esac
        ;;
      *)
        [ "$status" = notrun ] && [ -z "$reason" ] || continue
        line=${line#*<system-out>}  # the first line of output shares its line with the tag
        if [ $reasonNext = yes ]; then
          # GTEST_SKIP() without a message goes straight on to "[  SKIPPED ]".
          [[ $line == "[  SKIPPED ]"* ]] || reason=$(xml_text "$line")
        elif [[ $line == "skipped: "* ]]; then
          reason=$(xml_text "${line#skipped: }")
        fi
        reasonNext=no
        [[ $line == *": Skipped" ]] && reasonNext=yes
        ;;
    esac
  done <"$1"
  for why in "${reasons[@]}"; do echo "Skipped ${skipCount[$why]}: $why${skips[$why]}"; done
  echo "Summary: $passed passed, $failed failed, $skipped skipped"
}

# Text as it stands in XML: the five entities that CTest writes.
xml_text() {
  local text=$1
  text=${text//"&lt;"/"<"}
  text=${text//"&gt;"/">"}
  text=${text//"&quot;"/'"'}
  text=${text//"&apos;"/"'"}
  echo "${text//"&amp;"/"&"}"
}

cd build
status=0
rm -f Testing/results.xml
ctest --output-on-failure -j"$(nproc)" --output-junit "$PWD/Testing/results.xml" || status=$?
echo
if [ -f Testing/results.xml ]; then
  summarize Testing/results.xml
else
  echo "Summary: CTest wrote no results"
fi
exit $status
