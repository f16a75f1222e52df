#!/usr/bin/env bash
# make install and make uninstall: prefix-install.sh install|uninstall BUILD_DIR PREFIX (and
# DESTDIR from the environment, as make passes it).
#
# install puts the program, stripped, and its manual page under DESTDIR PREFIX, and notes the
# directories it had to make (PREFIX and those above it too) in BUILD_DIR/installed-directories.
# uninstall removes the two files and then those of the directories that are empty, deepest
# first: a directory that was there before the install (a PREFIX/bin or PREFIX/share/man of the
# system's) is never removed.
set -euo pipefail
action=$1
build=$2
prefix=$3
root=${DESTDIR:-}$prefix
record=$build/installed-directories
# Where the install puts its two files (GNUInstallDirs' bin and share/man).
files=(bin/quilmar share/man/man1/quilmar.1)
directories=("" /bin /share /share/man /share/man/man1)

# Whether a noted directory is this PREFIX's: PREFIX itself, one below it or one above it.
noted_for_this_prefix() {
  case $1 in "$root" | "$root"/*) return 0 ;; esac
  case $root in "$1"/*) return 0 ;; esac
  return 1
}

case $action in
  install)
    made=()
    for directory in "${directories[@]}"; do
      [ -d "$root$directory" ] || made+=("$root$directory")
    done
    # And the directories above PREFIX that are not there yet.
    above=$(dirname -- "$root")
    while [ ! -d "$above" ]; do
      made+=("$above")
      above=$(dirname -- "$above")
    done
    cmake --install "$build" --prefix "$prefix" --strip
    for directory in "${made[@]}"; do
      if [ -d "$directory" ] && ! grep -qsxF -- "$directory" "$record"; then
        printf '%s\n' "$directory" >> "$record"
      fi
    done
    ;;
  uninstall)
    for file in "${files[@]}"; do rm -f "$root/$file"; done
    [ -f "$record" ] || exit 0
    kept=()
    # In reverse byte order a directory comes before the one that holds it.
    while IFS= read -r directory; do
      if ! noted_for_this_prefix "$directory"; then
        kept+=("$directory")
      elif ! rmdir -- "$directory" 2>/dev/null && [ -d "$directory" ]; then
        kept+=("$directory")  # something else is in it now: for a later uninstall
      fi
    done < <(LC_ALL=C sort -r "$record")
    if [ ${#kept[@]} -eq 0 ]; then
      rm -f "$record"
    else
      printf '%s\n' "${kept[@]}" > "$record"
    fi
    ;;
  *)
    echo "prefix-install.sh: install or uninstall, not $action" >&2
    exit 2
    ;;
esac
