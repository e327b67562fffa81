#!/usr/bin/env bash
# Sets up the environment (first time only), builds everything and runs every test.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
exec "$here/env.sh" run bash /src/scripts/test-inside.sh "$@"
