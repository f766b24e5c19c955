#!/usr/bin/env bash
# Builds zlib and libpng from Debian's source packages into PREFIX/include and PREFIX/lib,
# for one of two uses that the system's libraries cannot serve:
#   fuzz  clang with the fuzzer's instrumentation (coverage for libFuzzer, AddressSanitizer,
#         UndefinedBehaviorSanitizer), so that the fuzzer sees inside libpng and zlib;
#   web   emcc, since no emscripten port can be downloaded here.
# Usage: tools/png-deps.sh fuzz|web PREFIX. A second call finds both libraries and does nothing.
set -euo pipefail

if [[ $# -ne 2 || -z "$2" || ( "$1" != fuzz && "$1" != web ) ]]; then
  echo "usage: $0 fuzz|web PREFIX" >&2
  exit 2
fi
kind=$1
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$2"
prefix=$(cd "$2" && pwd)
if [[ -f "$prefix/lib/libz.a" && -f "$prefix/lib/libpng.a" && -f "$prefix/include/png.h" ]]; then
  exit 0
fi
if [[ $kind == fuzz ]]; then
  cc=clang archiver=ar needed=(clang:clang ar:binutils)
  cflags=(-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined)
  zlib_flags=(-DHAVE_UNISTD_H -DHAVE_STDARG_H)
else
  cc=emcc archiver=emar needed=(emcc:emscripten emar:emscripten)
  cflags=(-O2)
  zlib_flags=()
  # Debian's emscripten finds its JavaScript modules (acorn, ...) only through NODE_PATH.
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
fi
for tool in "${needed[@]}"; do
  command -v "${tool%%:*}" >/dev/null || { echo "png-deps: ${tool%%:*} is missing (Debian package ${tool#*:})" >&2; exit 1; }
done

zlib_src=$("$here/debian-source.sh" zlib "$prefix/sources")
png_src=$("$here/debian-source.sh" libpng1.6 "$prefix/sources")
objects="$prefix/objects"
rm -rf "$objects"
mkdir -p "$objects/zlib" "$objects/png" "$prefix/include" "$prefix/lib"

compile() {  # compile OUTDIR SOURCE... (extra flags in $extra)
  local out=$1; shift
  local source
  for source in "$@"; do
    "$cc" "${cflags[@]}" "${extra[@]}" -c "$source" -o "$out/$(basename "${source%.c}").o"
  done
}

extra=(-I"$zlib_src" "${zlib_flags[@]}")
compile "$objects/zlib" "$zlib_src"/{adler32,compress,crc32,deflate,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
cp "$zlib_src/zlib.h" "$zlib_src/zconf.h" "$prefix/include/"

# libpng's configuration as its authors ship it, without hardware-specific code, which
# would hide its work from the instrumentation and does not exist in wasm.
cp "$png_src/scripts/pnglibconf.h.prebuilt" "$png_src/pnglibconf.h"
extra=(-I"$png_src" -I"$prefix/include" -DPNG_ARM_NEON_OPT=0 -DPNG_INTEL_SSE_OPT=0
       -DPNG_MIPS_MSA_OPT=0 -DPNG_POWERPC_VSX_OPT=0)
compile "$objects/png" "$png_src"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
cp "$png_src/png.h" "$png_src/pngconf.h" "$png_src/pnglibconf.h" "$prefix/include/"

# The archives last, so that an interrupted build is redone by the next call.
rm -f "$prefix/lib/libz.a" "$prefix/lib/libpng.a"
"$archiver" rcs "$prefix/lib/libz.a" "$objects/zlib"/*.o
"$archiver" rcs "$prefix/lib/libpng.a" "$objects/png"/*.o
rm -rf "$objects"
