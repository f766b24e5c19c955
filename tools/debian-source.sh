#!/usr/bin/env bash
# Fetches and unpacks a Debian source package (libpng1.6, zlib, ...) into DESTDIR and
# prints the unpacked source folder. Usage: tools/debian-source.sh PACKAGE DESTDIR
#
# The deb-src lines mirror the machine's own apt sources, in a private apt folder under
# DESTDIR/.apt, so the machine's apt configuration and state are never touched and no
# root is needed beyond what apt-get update itself wants. A second call with the same
# PACKAGE and DESTDIR finds the unpacked folder and does nothing. Quiet unless it fails.
set -euo pipefail

if [[ $# -ne 2 || -z "$1" || -z "$2" ]]; then
  echo "usage: $0 PACKAGE DESTDIR" >&2
  exit 2
fi
package=$1
mkdir -p "$2"
dest=$(cd "$2" && pwd)
marker="$dest/$package.unpacked"

# Calls from parallel builds wait for each other instead of unpacking twice.
exec 9>"$dest/.lock"
flock 9

if [[ -f "$marker" ]]; then
  folder=$(cat "$marker")
  if [[ -d "$folder" ]]; then
    echo "$folder"
    exit 0
  fi
fi

for tool in apt-get:apt dpkg-source:dpkg-dev; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "debian-source: ${tool%%:*} is missing (Debian package ${tool#*:})" >&2
    exit 1
  fi
done

apt_dir="$dest/.apt"
log="$dest/$package.log"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
: > "$apt_dir/sources.list"
rm -f "$apt_dir/sources.list.d/"*

# One-line sources: every "deb" line becomes a "deb-src" line with the same options.
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [[ -f "$list" ]] || continue
  sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$list" >> "$apt_dir/sources.list"
done
# deb822 sources: each stanza keeps its URIs, suites and keys, with deb-src as its type.
for sources in /etc/apt/sources.list.d/*.sources; do
  [[ -f "$sources" ]] || continue
  sed -E 's/^Types:.*$/Types: deb-src/I' "$sources" > "$apt_dir/sources.list.d/$(basename "$sources")"
done
if ! grep -qs . "$apt_dir/sources.list" "$apt_dir/sources.list.d/"* ; then
  echo "debian-source: no apt sources found under /etc/apt to mirror" >&2
  exit 1
fi

apt_opts=(
  -o "Dir::Etc::sourcelist=$apt_dir/sources.list"
  -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
  -o "Dir::State=$apt_dir/state"
  -o "Dir::State::status=/var/lib/dpkg/status"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=true"
  -o "APT::Get::List-Cleanup=false"
)
# As root apt hands downloads to its _apt user, which cannot write into this folder.
if [[ $(id -u) -eq 0 ]]; then apt_opts+=(-o "APT::Sandbox::User=root"); fi

fail() {
  echo "debian-source: $1 (see $log)" >&2
  exit 1
}

apt-get "${apt_opts[@]}" -qq update > "$log" 2>&1 || fail "apt-get update failed"

work="$dest/$package.download"
rm -rf "$work"
mkdir -p "$work"
# Newest version first; a mirror may lack a version its index names (a security
# update's pool, say), and then the next one down is taken.
versions=$(apt-cache "${apt_opts[@]}" showsrc --only-source "$package" 2>> "$log" \
  | sed -n 's/^Version: //p' | sort -u -r -V)
[[ -n "$versions" ]] || fail "no source package $package in the mirrored sources"
fetched=
for version in $versions; do
  if (cd "$work" && apt-get "${apt_opts[@]}" -q source --download-only "$package=$version") >> "$log" 2>&1; then
    fetched=$version
    break
  fi
  rm -f "$work"/*
done
[[ -n "$fetched" ]] || fail "apt-get source $package failed for every version ($(echo $versions))"

dsc=$(ls "$work"/*.dsc 2>/dev/null | head -n 1)
[[ -n "$dsc" ]] || fail "apt-get source $package gave no .dsc"
# apt-get has checked every file against the signed index, so dpkg-source need not.
source_name=$(sed -n 's/^Source: //p' "$dsc")
version=$(sed -n 's/^Version: //p' "$dsc" | sed -E 's/^[0-9]+://')
folder="$dest/$source_name-$version"
rm -rf "$folder"
dpkg-source --no-check -x "$dsc" "$folder" >> "$log" 2>&1 || fail "dpkg-source could not unpack $dsc"

echo "$folder" > "$marker"
echo "$folder"
