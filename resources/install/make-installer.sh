#!/usr/bin/env bash
# Inside the build root: makes the setup program of one architecture's build.
# install.sh stages what it installs, makensis packs that with Tamsique.nsi.
# Nothing is packed again while neither the staged files nor the script changed.
#
#   make-installer.sh BUILD_FOLDER ARCH SETUP_EXE
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$1 arch=$2 setup=$3
stage=$build/installer-stage

bash "$here/install.sh" --stage "$build" "$stage" >/dev/null
key=$({
  (cd "$stage" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
  sha256sum <"$here/Tamsique.nsi"
  echo "$arch"
} | sha256sum | cut -c1-16)
[ -f "$setup" ] && [ "$(cat "$setup.key" 2>/dev/null)" = "$key" ] && exit 0

makensis -V2 -DSTAGE="$stage" -DOUTFILE="$setup.tmp" -DARCH="$arch" "$here/Tamsique.nsi"
mv "$setup.tmp" "$setup"
echo "$key" >"$setup.key"
