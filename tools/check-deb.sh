#!/usr/bin/env bash
# Checks the Debian package as a packager would: built twice from clean build folders it
# comes out byte for byte the same; lintian --pedantic finds no error or warning (nor an
# informational tag about hardening); the program sits in /usr/games with the compiled-in
# data path /usr/share/games/plasmoria, where the data is; it is hardened (fortified calls,
# RELRO, BIND_NOW); and it carries its manual page, changelog and DEP-5 copyright, and
# names both licences there, in the metainfo and in --version.
# Usage: tools/check-deb.sh   (from `make package-check`; about two Release builds)
set -uo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
cd "$src" || exit 1
failed=0
fail() { echo "check-deb: FAIL: $*"; failed=1; }

first=$src/build-package
second=$src/build-package-again
rm -rf "$first" "$second"
deb=$(tools/make-deb.sh "$first") || { echo "check-deb: FAIL: the first build failed"; exit 1; }
again=$(tools/make-deb.sh "$second") || { echo "check-deb: FAIL: the second build failed"; exit 1; }
sum=$(sha256sum <"$deb" | cut -d' ' -f1)
sum_again=$(sha256sum <"$again" | cut -d' ' -f1)
echo "check-deb: $deb $sum"
echo "check-deb: $again $sum_again"
if [ "$sum" != "$sum_again" ]; then
    fail "two builds differ"
    command -v diffoscope >/dev/null && diffoscope "$deb" "$again" | head -n 40
fi

echo "check-deb: lintian --pedantic --display-info --show-overrides"
lintian --pedantic --display-info --show-overrides "$deb" 2>&1 | grep -v 'running with root privileges' | tee "$first/lintian.txt"
grep -Eq '^[EW]: ' "$first/lintian.txt" && fail "lintian reports errors or warnings"
grep -Eq '^.: .*hardening-' "$first/lintian.txt" && fail "lintian finds the program not fully hardened"

root=$first/unpacked
rm -rf "$root"
dpkg-deb -x "$deb" "$root" || fail "the package does not unpack"
program=$root/usr/games/plasmoria
[ -x "$program" ] || fail "no /usr/games/plasmoria"
[ -f "$root/usr/share/games/plasmoria/images/titlescreen.png" ] && [ -f "$root/usr/share/games/plasmoria/audio/backgroundmusic.mp3" ] ||
    fail "the data is not in /usr/share/games/plasmoria"
# Each tool's whole output first: grep -q stops reading early, which pipefail counts.
text=$(strings "$program")
grep -qx /usr/share/games/plasmoria <<<"$text" || fail "the program does not carry /usr/share/games/plasmoria"
grep -q '/usr/local' <<<"$text" && fail "the program still names /usr/local"
grep -q 'BIND_NOW' <<<"$(readelf -d "$program")" || fail "the program is not linked with -z now"
grep -q GNU_RELRO <<<"$(readelf -lW "$program")" || fail "the program has no RELRO segment"
grep -q '_chk@' <<<"$(nm -D "$program")" || fail "the program calls no fortified function"
for f in usr/share/man/man6/plasmoria.6.gz usr/share/doc/plasmoria/changelog.Debian.gz usr/share/doc/plasmoria/copyright; do
    [ -f "$root/$f" ] || fail "no /$f"
done
grep -q '^License: CC-BY-4.0$' "$root/usr/share/doc/plasmoria/copyright" && grep -q '^License: Expat$' "$root/usr/share/doc/plasmoria/copyright" ||
    fail "the copyright file does not name both licences"
grep -q '<project_license>MIT AND CC-BY-4.0</project_license>' "$root/usr/share/metainfo/io.github.plasmoria.Plasmoria.metainfo.xml" ||
    fail "the metainfo does not name both licences"
grep -q 'MIT.*CC BY 4.0' <<<"$("$program" --version)" || fail "--version does not name both licences"

[ "$failed" -eq 0 ] && echo "check-deb: PASS: reproducible, lintian-clean, /usr/games with its data path, hardened, documented"
exit "$failed"
