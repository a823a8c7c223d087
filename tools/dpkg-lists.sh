# Sourced by tools/setup.sh and tools/build.sh: which installed packages a
# stamp depends on. dpkg rewrites a package's file list (info/NAME.list, or
# NAME:ARCH.list) whenever it installs, upgrades or removes that package,
# so the lists' times tell a change of those packages apart from any other
# install; the status file changes with every one. DPKG_ADMINDIR is dpkg's
# own name for its database folder.
#   dpkg_lists VAR PATTERN...   sets the array VAR to the list files of the
#                               installed packages whose names match a
#                               PATTERN (glob), in dpkg's folder order
dpkg_lists() {
  local -n _lists=$1
  shift
  local f name p
  _lists=()
  for f in "${DPKG_ADMINDIR:-/var/lib/dpkg}"/info/*.list; do
    [ -e "$f" ] || continue
    name=${f##*/}
    name=${name%.list}
    name=${name%%:*}
    for p in "$@"; do
      # shellcheck disable=SC2053
      if [[ $name == $p ]]; then _lists+=("$f"); break; fi
    done
  done
}

# True when every file named is there and none is newer than STAMP.
#   dpkg_lists_older STAMP LIST...
dpkg_lists_older() {
  local stamp=$1 f
  shift
  for f in "$@"; do
    [ -e "$f" ] && ! [ "$f" -nt "$stamp" ] || return 1
  done
}
