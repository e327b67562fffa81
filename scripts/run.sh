#!/usr/bin/env bash
# Sets up the environment (first time only), builds the programs and plays the
# example project in the desktop player under Wine.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ -n "${DISPLAY:-}" ]; then export SHOW_ON_DISPLAY=$DISPLAY; fi
exec "$here/env.sh" run bash /src/scripts/run-inside.sh "$@"
