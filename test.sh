#!/bin/sh
# Builds the project and runs its tests with CTest.
#   ./test.sh          every test (headless)
#   ./test.sh asan     every test under AddressSanitizer and UndefinedBehaviorSanitizer
#   ./test.sh tsan     the tests that use a second thread, under ThreadSanitizer
set -eu
cd "$(dirname "$0")"
tools/ci/install-deps.sh

mode="${1:-default}"
jobs="$(nproc)"
case "$mode" in
  default) dir=build/test;  flags="" ;             select="" ;;
  asan)    dir=build/asan;  flags="-DKAME_SANITIZE=address -DKAME_BENCH=OFF"; select="" ;;
  tsan)    dir=build/tsan;  flags="-DKAME_SANITIZE=thread -DKAME_BENCH=OFF";  select="-L threads" ;;
  *) echo "usage: $0 [asan|tsan]" >&2; exit 2 ;;
esac

# shellcheck disable=SC2086
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAME_WERROR="${KAME_WERROR:-OFF}" $flags
cmake --build "$dir" -j "$jobs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
# shellcheck disable=SC2086
ctest --test-dir "$dir" --output-on-failure -j "$jobs" $select
