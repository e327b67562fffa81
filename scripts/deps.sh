#!/usr/bin/env bash
# Inside the build root: cross-builds the third-party libraries from Debian's
# source tarballs (checked against the archive's SHA-256 sums) into
# /opt/deps/<triple>, static, for x86-64 and i686. zlib is Debian's mingw package.
set -euo pipefail
# The archive is the host's own Debian mirror, which scripts/env.sh passes in.
pool=${DEBIAN_POOL:?DEBIAN_POOL names the Debian pool (scripts/env.sh sets it)}
src=/src
work=/tmp/deps-build
mkdir -p "$work/dl"

# name | pool path | sha256
tarballs=(
  "libpng|libp/libpng1.6/libpng1.6_1.6.48.orig.tar.gz|b17e99026055727e8cba99160c3a9a7f9af788e9f786daeadded5a42243f1dd0"
  "libjpeg|libj/libjpeg-turbo/libjpeg-turbo_2.1.5.orig.tar.gz|254f3642b04e309fee775123133c6464181addc150499561020312ec61c1bf7c"
  "libid3tag|libi/libid3tag/libid3tag_0.16.3.orig.tar.gz|e335334c4504c5def4c0bc04833a34a8ef032767a078cb93429a9094481a9925"
  "devil|d/devil/devil_1.8.0.40.g6f3d5e9b%2bdfsg.orig.tar.xz|6ab7b58567278dd038da3ba129b969958c93174a0af473962b6a3567d45260f8"
)

unpack() {
  local name=$1 path=$2 sum=$3 file
  file=$work/dl/$(basename "${path//%2b/+}")
  if ! echo "$sum  $file" | sha256sum -c --status 2>/dev/null; then
    /usr/lib/apt/apt-helper download-file "$pool/$path" "$file" "SHA256:$sum" >/dev/null 2>&1
  fi
  rm -rf "$work/src-$name"; mkdir -p "$work/src-$name"
  tar xf "$file" -C "$work/src-$name" --strip-components=1
}

# cmake_build NAME TRIPLE SOURCE-SUBDIR [cmake options...]
cmake_build() {
  local name=$1 triple=$2 dir=$3; shift 3
  local arch=${triple%%-*}
  local b=$work/build-$name-$triple
  rm -rf "$b"
  cmake -S "$work/src-$name/$dir" -B "$b" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="/opt/deps/$triple" \
    -DCMAKE_POLICY_VERSION_MINIMUM=3.5 -DBUILD_SHARED_LIBS=OFF "$@" >"$b.log" 2>&1 ||
    { tail -30 "$b.log"; return 1; }
  cmake --build "$b" >>"$b.log" 2>&1 && cmake --install "$b" >>"$b.log" 2>&1 ||
    { tail -40 "$b.log"; return 1; }
}

for t in "${tarballs[@]}"; do IFS='|' read -r name path sum <<<"$t"; unpack "$name" "$path" "$sum"; done

# One architecture's libraries. DevIL finds the picture libraries in the
# prefix, so it comes after them; the other three do not need each other.
build_triple() {
  local triple=$1 pids=() pid failed=0
  rm -rf "/opt/deps/$triple"
  cmake_build libpng "$triple" . -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_TOOLS=OFF -DPNG_FRAMEWORK=OFF &
  pids+=($!)
  cmake_build libjpeg "$triple" . -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF &
  pids+=($!)
  cmake_build libid3tag "$triple" . &
  pids+=($!)
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  [ "$failed" -eq 0 ] || return 1
  cmake_build devil "$triple" DevIL/src-IL -DCMAKE_MODULE_PATH="$work/src-devil/DevIL/cmake/Modules" -DIL_NO_TIF=1 -DIL_NO_JP2=1 -DIL_NO_MNG=1 -DIL_NO_LCMS=1 -DIL_NO_EXR=1 \
    -DIL_USE_DXTC_NVIDIA=0 -DIL_USE_DXTC_SQUISH=0
  echo "built for $triple"
}

# Most of these builds is CMake's configure checks, one compile after another;
# side by side, both architectures and the independent libraries keep every
# core busy.
pids=()
for triple in x86_64-w64-mingw32 i686-w64-mingw32; do
  build_triple "$triple" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
