#!/usr/bin/env bash
# Builds the Debian package of the game, reproducibly: a Release build in its own folder
# with the distribution's hardening flags (dpkg-buildflags), installed under /usr with the
# program in /usr/games and the data in /usr/share/games/plasmoria, then packed with
# dpkg-deb. Two runs from the same commit give the same bytes: every time comes from
# SOURCE_DATE_EPOCH (the last commit's time), files belong to root, modes are fixed,
# dpkg-deb sorts the entries and gzip leaves out names and times.
# dpkg-deb rather than CPack: CPack's Debian generator keeps the files' own times and
# modes and cannot add the changelog, copyright and md5sums a Debian package carries.
# Usage: tools/make-deb.sh [BUILD_DIR]   (default build-package; prints the .deb's path)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$src/build-package}")
cd "$src"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null ||
                        dpkg-parsechangelog -l packaging/debian/changelog -STimestamp)
fi
export SOURCE_DATE_EPOCH
version=$(dpkg-parsechangelog -l packaging/debian/changelog -SVersion)
project_version=$(sed -n 's/^project(Plasmoria VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
if [ "${version%-*}" != "$project_version" ]; then
    echo "make-deb: packaging/debian/changelog is at $version, CMakeLists.txt at $project_version" >&2
    exit 1
fi

# The hardening flags, bindnow included. dpkg-buildflags maps this folder to "." in the
# objects; the build folder gets the same treatment, so its name leaves no trace either.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cxxflags="$(flags CPPFLAGS) $(flags CXXFLAGS) -ffile-prefix-map=$build=build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_INSTALL_BINDIR=games -DPLASMORIA_DATA_DIR=share/games/plasmoria \
    -DPLASMORIA_TESTS=OFF -DPLASMORIA_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$build" -j "$(nproc)" --target plasmoria >/dev/null

work=$build/deb
root=$work/debian/plasmoria
rm -rf "$work"
mkdir -p "$root/DEBIAN"
DESTDIR=$root cmake --install "$build" >/dev/null
# What dh_strip does for a program.
strip --remove-section=.comment --remove-section=.note "$root/usr/games/plasmoria"
gzip -9n "$root/usr/share/man/man6/plasmoria.6"
doc=$root/usr/share/doc/plasmoria
mkdir -p "$doc"
gzip -9n <packaging/debian/changelog >"$doc/changelog.Debian.gz"
install -D -m 0644 packaging/debian/lintian-overrides "$root/usr/share/lintian/overrides/plasmoria"
# The machine-readable copyright: the file list, then each licence's text indented one
# space, with "." for an empty line.
dep5() { sed -e 's/^$/./' -e 's/^/ /' "$@"; }
{
    cat packaging/debian/copyright.in
    echo
    echo "License: Expat"
    sed -n '/^Permission is hereby granted/,$p' LICENSE | dep5
    echo
    echo "License: CC-BY-4.0"
    dep5 LICENSES/CC-BY-4.0.txt
} >"$doc/copyright"

# Modes and times the same on every machine; the owner is set by dpkg-deb.
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/games/plasmoria"

cp packaging/debian/control packaging/debian/changelog "$work/debian/"
(cd "$work" && dpkg-shlibdeps -Tdebian/substvars debian/plasmoria/usr/games/plasmoria &&
     dpkg-gencontrol -pplasmoria -Pdebian/plasmoria -Tdebian/substvars -fdebian/files)
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum >DEBIAN/md5sums)
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
find "$root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

mkdir -p "$build/package"
deb=$build/package/plasmoria_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
