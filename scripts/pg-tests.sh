#!/bin/sh
# Runs the rules tests and the screen tests against a real PostgreSQL server
# that this script starts on a temporary directory and stops again.
#   pg-tests.sh RULES_TESTS SCREEN_TESTS
set -e
rules="$1"
screens="$2"
[ -x "$rules" ] && [ -x "$screens" ] || { echo "usage: $0 RULES_TESTS SCREEN_TESTS" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d /tmp/mry-pg.XXXXXX)"
rmdir "$dir"
trap '"$here/pg-test-server.sh" stop "$dir"' EXIT INT TERM
"$here/pg-test-server.sh" start "$dir"
export MRY_TEST_SERVER="$dir"
export QT_QPA_PLATFORM=offscreen
status=0
"$rules" --gtest_brief=1 || status=1
# Every screen test; the input method tests need their own harness.
"$screens" --gtest_brief=1 --gtest_filter='-Fcitx5.*' || status=1
exit $status
