#!/usr/bin/env bash
# Builds zlib and libpng for the web with emcc, from Debian's source packages (no
# emscripten port can be downloaded here), into PREFIX/include and PREFIX/lib.
# Usage: tools/web-deps.sh PREFIX. A second call finds both libraries and does nothing.
set -euo pipefail

if [[ $# -ne 1 || -z "$1" ]]; then
  echo "usage: $0 PREFIX" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
if [[ -f "$prefix/lib/libz.a" && -f "$prefix/lib/libpng.a" && -f "$prefix/include/png.h" ]]; then
  exit 0
fi
for tool in emcc emar; do
  command -v "$tool" >/dev/null || { echo "web-deps: $tool is missing (Debian package emscripten)" >&2; exit 1; }
done
# Debian's emscripten finds its JavaScript modules (acorn, ...) only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

zlib_src=$("$here/debian-source.sh" zlib "$prefix/sources")
png_src=$("$here/debian-source.sh" libpng1.6 "$prefix/sources")
objects="$prefix/objects"
rm -rf "$objects"
mkdir -p "$objects/zlib" "$objects/png" "$prefix/include" "$prefix/lib"
cflags=(-O2)

compile() {  # compile OUTDIR SOURCE... (extra flags in $extra)
  local out=$1; shift
  local source
  for source in "$@"; do
    emcc "${cflags[@]}" "${extra[@]}" -c "$source" -o "$out/$(basename "${source%.c}").o"
  done
}

extra=(-I"$zlib_src")
compile "$objects/zlib" "$zlib_src"/{adler32,compress,crc32,deflate,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
cp "$zlib_src/zlib.h" "$zlib_src/zconf.h" "$prefix/include/"

# libpng's configuration as its authors ship it, with no hardware-specific code.
cp "$png_src/scripts/pnglibconf.h.prebuilt" "$png_src/pnglibconf.h"
extra=(-I"$png_src" -I"$prefix/include" -DPNG_ARM_NEON_OPT=0 -DPNG_INTEL_SSE_OPT=0
       -DPNG_MIPS_MSA_OPT=0 -DPNG_POWERPC_VSX_OPT=0)
compile "$objects/png" "$png_src"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
cp "$png_src/png.h" "$png_src/pngconf.h" "$png_src/pnglibconf.h" "$prefix/include/"

# The archives last, so that an interrupted build is redone by the next call.
rm -f "$prefix/lib/libz.a" "$prefix/lib/libpng.a"
emar rcs "$prefix/lib/libz.a" "$objects/zlib"/*.o
emar rcs "$prefix/lib/libpng.a" "$objects/png"/*.o
rm -rf "$objects"
