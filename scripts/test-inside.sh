#!/usr/bin/env bash
# Inside the build root: builds both architectures and runs every test of the
# x86-64 build under Wine.
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$src/scripts/build.sh" x86_64
bash "$src/scripts/build.sh" i686
source "$src/scripts/wine-session.sh"
cd "$src/out/x86_64"
ctest -j "$(nproc)" --output-on-failure "$@"
