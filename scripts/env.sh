#!/usr/bin/env bash
# The build and test environment: a Debian 13 root made once with debootstrap and
# cached outside the work tree, with the mingw-w64 cross compilers, Wine 10, Xvfb
# and Mesa, plus our cross-built third-party libraries.
#
#   scripts/env.sh run CMD...   run CMD inside the root (work tree at /src)
#   scripts/env.sh ensure       only make sure the root and the libraries exist
#   scripts/env.sh bare CMD...  run CMD inside the root without building the libraries
#
# Every mount lives in a private mount namespace and every process in a private
# pid namespace, so nothing stays mounted or running after the command ends,
# fails or is killed.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tree=$(cd "$here/.." && pwd)
cache=${ORVENDEL_ENV_CACHE:-/var/cache/orvendel-env}
# The compiler cache; another folder measures a build from nothing.
ccache_dir=${ORVENDEL_CCACHE_DIR:-$cache/ccache}

# What the build and the tests use, and no more: the cross compilers and
# their zlib; cmake and ninja (the third-party libraries build with them too)
# and xz for their tarballs; ccache; NSIS for the setup program; Wine with the
# fonts Windows has (the caption buttons' glyphs, the dialogs' faces) and
# GStreamer for its sound decoding; Xvfb and Mesa for a display and Direct3D;
# xwd and netpbm for screenshots; GoogleTest's sources; certificates for a
# mirror reached over https.
packages=(
  ca-certificates
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  libz-mingw-w64-dev
  cmake ninja-build xz-utils ccache nsis
  wine wine64 fonts-wine gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  xvfb libgl1-mesa-dri libglx-mesa0
  x11-apps netpbm googletest
)

root_key=$(printf '%s\n' trixie "${packages[@]}" | sha256sum | cut -c1-12)
root=$cache/root-$root_key

log() { printf '[env] %s\n' "$*" >&2; }

# The Debian mirror: ORVENDEL_DEBIAN_MIRROR when set, else the first Debian archive
# that the host's own apt sources name (deb822 or one-line form).
host_mirror() {
  local files=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  local f
  for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    awk '
      /^[[:space:]]*#/ { next }
      /^[[:space:]]*deb[[:space:]]/ { line = $0; gsub(/\[[^]]*\]/, "", line); split(line, w); print w[2]; exit }
      /^URIs:/ { print $2; exit }
    ' "$f"
  done | grep -v -- '-security' | grep -E '/debian/?$' | head -1 | sed 's:/*$::'
}
mirror=${ORVENDEL_DEBIAN_MIRROR:-$(host_mirror)}
[ -n "$mirror" ] || { log "no Debian mirror in the host's apt sources: set ORVENDEL_DEBIAN_MIRROR"; exit 1; }
# The third-party source tarballs come from the same archive (scripts/deps.sh).
export DEBIAN_POOL=$mirror/pool/main

# The host's own debootstrap (Debian 12) makes the root; a fresh machine gets it
# from its package registry.
install_debootstrap() {
  command -v debootstrap >/dev/null && return 0
  log "installing debootstrap on the host"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap >"$cache/host-packages.log" 2>&1 ||
    { apt-get update -q >>"$cache/host-packages.log" 2>&1 &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap >>"$cache/host-packages.log" 2>&1; } ||
    { tail -20 "$cache/host-packages.log" >&2; return 1; }
}

make_root() {
  [ -f "$root/.complete" ] && return 0
  log "making the Debian 13 root at $root (a few minutes, once)"
  rm -rf "$root.tmp"
  mkdir -p "$cache"
  install_debootstrap
  debootstrap --variant=minbase trixie "$root.tmp" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
    { tail -20 "$cache/debootstrap.log" >&2; return 1; }
  cat >"$root.tmp/etc/apt/sources.list" <<SRC
deb $mirror trixie main
SRC
  # A root that is thrown away when it breaks needs no sync after every file
  # unpacked, nor manuals and translations nobody reads in it.
  cat >"$root.tmp/etc/dpkg/dpkg.cfg.d/build-root" <<CFG
force-unsafe-io
path-exclude=/usr/share/doc/*
path-exclude=/usr/share/man/*
path-exclude=/usr/share/info/*
CFG
  in_root "$root.tmp" bash -c '
    set -e
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends '"${packages[*]}"'
    apt-get clean' >"$cache/packages.log" 2>&1 ||
    { tail -30 "$cache/packages.log" >&2; return 1; }
  touch "$root.tmp/.complete"
  # Roots made from an older package list are stale: drop those that no running
  # command still uses as its root.
  local stale
  for stale in "$cache"/root-*; do
    case "$stale" in "$root"*) continue ;; esac
    root_in_use "$stale" || rm -rf "$stale"
  done
  mv "$root.tmp" "$root"
}

root_in_use() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$1" ] && return 0
  done
  return 1
}

# in_root ROOT CMD...: CMD inside ROOT with /proc, /dev, a private /tmp, the work
# tree at /src and the compiler cache and Wine prefixes kept beside the root (so a
# fresh clone recompiles only what changed and a second run starts in seconds).
# The cache takes compiles that read a precompiled header only when told not to
# mind what it cannot see inside one (its macros and time stamps) nor how new
# the header file is: the build makes it just before the compiles that read it.
in_root() {
  local r=$1; shift
  mkdir -p "$ccache_dir" "$cache/wine"
  unshare --mount --pid --fork --kill-child --propagation private -- bash -s "$r" "$tree" "$cache" "$ccache_dir" "$@" <<'NS'
set -e
r=$1 tree=$2 cache=$3 ccache_dir=$4; shift 4
mount -t proc proc "$r/proc"
mount --rbind /dev "$r/dev"
mount -t tmpfs -o size=8g tmpfs "$r/tmp"
mkdir -p "$r/src" "$r/var/cache/ccache" "$r/var/cache/orvendel-wine"
mount --bind "$tree" "$r/src"
mount --bind "$ccache_dir" "$r/var/cache/ccache"
mount --bind "$cache/wine" "$r/var/cache/orvendel-wine"
cp /etc/resolv.conf "$r/etc/resolv.conf" 2>/dev/null || true
exec chroot "$r" /usr/bin/env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
  TERM=dumb LANG=C.UTF-8 CCACHE_DIR=/var/cache/ccache CCACHE_MAXSIZE=20G \
  CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime CI="${CI:-}" DISPLAY="${DISPLAY:-}" \
  DEBIAN_POOL="$DEBIAN_POOL" \
  ORVENDEL_OUT="${ORVENDEL_OUT:-}" ORVENDEL_ARCHS="${ORVENDEL_ARCHS:-}" ORVENDEL_JOBS="${ORVENDEL_JOBS:-}" ORVENDEL_TEST_LOAD="${ORVENDEL_TEST_LOAD:-}" SHOW_ON_DISPLAY="${SHOW_ON_DISPLAY:-}" "$@"
NS
}

make_deps() {
  local key
  key=$(cat "$here/deps.sh" "$tree"/cmake/mingw-*.cmake | sha256sum | cut -c1-12)
  [ -f "$root/opt/deps/.complete-$key" ] && return 0
  log "cross-building the third-party libraries (once per root)"
  in_root "$root" bash /src/scripts/deps.sh >"$cache/deps.log" 2>&1 ||
    { tail -40 "$cache/deps.log" >&2; return 1; }
  touch "$root/opt/deps/.complete-$key"
}

ensure() {
  mkdir -p "$cache"
  exec 9>"$cache/.lock"
  flock 9
  make_root
  make_deps
  flock -u 9
}

case "${1:-}" in
  ensure) ensure ;;
  run) shift; ensure; in_root "$root" "$@" ;;
  bare) shift; mkdir -p "$cache"; (exec 9>"$cache/.lock"; flock 9; make_root); in_root "$root" "$@" ;;
  *) echo "usage: $0 ensure | run CMD... | bare CMD..." >&2; exit 2 ;;
esac
