#!/bin/sh
# Installs what is missing, builds a release build and starts the program.
set -eu
cd "$(dirname "$0")"
tools/ci/install-deps.sh

dir=build/release
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAME_BENCH=OFF
cmake --build "$dir" -j "$(nproc)"
# Until the game's entry exists, a development preview of the window.
exec "$dir/tools/preview/kame_preview"
