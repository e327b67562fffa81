#!/usr/bin/env bash
# Inside the build root: builds both architectures and runs every test of the
# x86-64 build under Wine.
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# ORVENDEL_ARCHS=x86_64 skips the i686 build while iterating. Only the x86-64
# tests can run here, so the i686 build makes just what the product ships.
for arch in ${ORVENDEL_ARCHS:-x86_64 i686}; do
  if [ "$arch" = x86_64 ]; then bash "$src/scripts/build.sh" "$arch"
  else bash "$src/scripts/build.sh" "$arch" shipped; fi
done
source "$src/scripts/wine-session.sh"
cd "${ORVENDEL_OUT:-$src/out}/x86_64"
# A Direct3D test process now and then dies of a signal on its way out, after
# every test in it has passed, when several run at once: the crash is in the
# host's GL teardown under Wine, not in a test, and twice in a row has been
# seen. Such a test gets two more runs; a test that fails fails three times.
ctest -j "$(nproc)" --output-on-failure --repeat until-pass:3 "$@"
