#!/bin/sh
# Builds the project and runs its tests with CTest.
#   ./test.sh          every test (headless), then the tests that decode
#                      archives again with the archive decoder's portable
#                      path forced (KAME_PORTABLE_DECODE=1), so both paths
#                      stay tested
#   ./test.sh asan     every test under AddressSanitizer and UndefinedBehaviorSanitizer
#   ./test.sh tsan     the tests that use a second thread, under ThreadSanitizer
#   ./test.sh fuzz     the archive, story-script and media fuzz targets
#                      (clang, libFuzzer, ASan, UBSan) side by side for
#                      KAME_FUZZ_SECONDS (60), each from a seed corpus made
#                      afresh
set -eu
cd "$(dirname "$0")"
tools/ci/install-deps.sh

mode="${1:-default}"
jobs="$(nproc)"

if [ "$mode" = fuzz ]; then
  dir=build/fuzz
  # Only the fuzz targets and their seed makers are built. The gcc builds of
  # the other modes are the warning gate; clang warns about other things.
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAME_WERROR=OFF \
    -DKAME_FUZZ=ON -DKAME_BENCH=OFF
  cmake --build "$dir" -j "$jobs" --target gca_fuzz gca_fuzz_seeds adv_fuzz adv_fuzz_seeds media_fuzz \
    media_fuzz_seeds
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  # The leak suppressions of the asan mode.
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tools/ci/lsan.supp}"
  # The targets run side by side for the same time. A crash, leak,
  # sanitizer report or an input slower than 20 s ends a run with failure and
  # leaves the input in build/fuzz/<target>/artifacts.
  pids=""
  for target in gca_fuzz adv_fuzz media_fuzz; do
    # The archive's inputs may grow to the limit at once: its block chains
    # and size checks need inputs of many blocks.
    grow=""
    if [ "$target" = gca_fuzz ]; then grow="-len_control=0"; fi
    work="$dir/$target"
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/artifacts"
    "$dir/tools/fuzz/${target}_seeds" "$work/corpus"
    # shellcheck disable=SC2086
    "$dir/tools/fuzz/$target" "$work/corpus" -max_total_time="${KAME_FUZZ_SECONDS:-60}" -max_len=65536 \
      $grow -timeout=20 -rss_limit_mb=2048 -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
      >"$work/log" 2>&1 &
    pids="$pids $!"
  done
  status=0
  for pid in $pids; do
    wait "$pid" || status=1
  done
  for target in gca_fuzz adv_fuzz media_fuzz; do
    echo "== $target"
    tail -n 30 "$dir/$target/log"
  done
  exit "$status"
fi
case "$mode" in
  default) dir=build/test;  flags="" ;             select="" ;;
  asan)    dir=build/asan;  flags="-DKAME_SANITIZE=address -DKAME_BENCH=OFF"; select="" ;;
  tsan)    dir=build/tsan;  flags="-DKAME_SANITIZE=thread -DKAME_BENCH=OFF";  select="-L threads" ;;
  *) echo "usage: $0 [asan|tsan|fuzz]" >&2; exit 2 ;;
esac

# shellcheck disable=SC2086
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAME_WERROR="${KAME_WERROR:-OFF}" $flags
cmake --build "$dir" -j "$jobs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
# Leaks inside third-party libraries only (an X display makes libdbus lose
# one in SDL_Init); tests/sanitizer checks that our own are still reported.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tools/ci/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
# shellcheck disable=SC2086
ctest --test-dir "$dir" --output-on-failure -j "$jobs" $select
if [ "$mode" = default ]; then
  KAME_PORTABLE_DECODE=1 ctest --test-dir "$dir" --output-on-failure -j "$jobs" -R '^(framework|tools|media|mkdata)_'
fi
