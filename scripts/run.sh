#!/usr/bin/env bash
# Installs what is needed, builds the program alone (no test or benchmark), and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export CCACHE_BASEDIR=$(pwd)
# The tree is the one scripts/test.sh builds: its options stay as they are, only the program's
# target is built here.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target vyr
exec build/src/app/vyr "$@"
