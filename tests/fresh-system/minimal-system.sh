# A minimal Debian 12 system in a folder, for tests that must start from
# nothing but apt. Source this file; it defines:
#
#   minimal_system_create DIR   makes the system in DIR (which must not exist
#                               or be empty) with mmdebstrap, with this
#                               machine's apt sources, and mounts proc, sys,
#                               dev/pts and a tmpfs on dev/shm in it
#   minimal_system_run DIR CMD  runs the shell command CMD in the system as
#                               root (bash -c), with a plain environment and
#                               no display; returns its exit status
#   minimal_system_remove DIR   unmounts everything under DIR and removes it;
#                               safe to call more than once, from a trap, and
#                               on a half-made system
#
# Needs root. mmdebstrap is installed from Debian's packages when missing.
# minimal_system_available says why the system cannot be made here (and
# returns 1), or returns 0.

minimal_system_sources=/etc/apt/sources.list.d/debian.sources

minimal_system_available() {
  if [[ $(id -u) -ne 0 ]]; then
    echo "a minimal system needs root (mmdebstrap --mode=root, chroot, mount); running as $(id -un)"
    return 1
  fi
  if ! command -v mmdebstrap >/dev/null; then
    if ! command -v apt-get >/dev/null; then
      echo "mmdebstrap is missing and there is no apt-get to install it"
      return 1
    fi
    echo "Installing mmdebstrap" >&2
    if ! { DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap; } >&2
    then
      echo "mmdebstrap is missing and could not be installed"
      return 1
    fi
  fi
  if [[ ! -f $minimal_system_sources ]]; then
    echo "this machine has no $minimal_system_sources to take the apt sources from"
    return 1
  fi
  return 0
}

minimal_system_create() {
  local dir=$1
  mkdir -p "$dir" || return 1
  mmdebstrap --quiet --mode=root --variant=apt bookworm "$dir" "$minimal_system_sources" ||
    return 1
  mount -t proc proc "$dir/proc" &&
    mount -t sysfs sysfs "$dir/sys" &&
    mkdir -p "$dir/dev/pts" "$dir/dev/shm" &&
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$dir/dev/pts" &&
    mount -t tmpfs -o mode=1777 tmpfs "$dir/dev/shm" &&
    cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
}

minimal_system_run() {
  local dir=$1 command=$2
  chroot "$dir" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "$command"
}

minimal_system_remove() {
  local dir=$1 mounted
  [[ -n $dir && -d $dir ]] || return 0
  dir=$(cd "$dir" && pwd -P) || return 1
  # Innermost first, so every mount point is free when it is unmounted.
  while read -r mounted; do
    umount "$mounted" 2>/dev/null || umount --lazy "$mounted"
  done < <(awk -v d="$dir" '$2 == d || index($2, d "/") == 1 { print $2 }' /proc/self/mounts |
    sort -r)
  # Never reach into a file system that is still mounted in there.
  if awk -v d="$dir" '$2 == d || index($2, d "/") == 1 { found = 1 } END { exit !found }' \
    /proc/self/mounts; then
    echo "minimal system: something is still mounted under $dir; it is left in place" >&2
    return 1
  fi
  rm -rf --one-file-system "$dir"
}
