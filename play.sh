#!/bin/sh
# Installs what is missing, builds a release build with the generated game
# data and starts the game in the game directory.
set -eu
cd "$(dirname "$0")"
tools/ci/install-deps.sh

dir=build/release
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAME_BENCH=OFF
cmake --build "$dir" -j "$(nproc)"
cd "$dir/game_dir" && exec ../kame
