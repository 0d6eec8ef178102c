#!/usr/bin/env bash
# Installs what is needed, builds, and starts the tool.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export CCACHE_BASEDIR=$(pwd)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ -x build/src/app/vyr ]; then
  exec build/src/app/vyr "$@"
fi
echo "Built. The program's start-up is not part of this build yet."
