#!/usr/bin/env bash
# Sets up the environment (first time only), builds the programs and opens the
# example project in the editor under Wine ("run.sh player": plays it in the
# desktop player).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ -n "${DISPLAY:-}" ]; then export SHOW_ON_DISPLAY=$DISPLAY; fi
exec "$here/env.sh" run bash /src/scripts/run-inside.sh "$@"
