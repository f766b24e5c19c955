#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Plasmoria need,
# or (with `tools`) those of the asset generators, or (with `fuzz`) clang and its libFuzzer,
# or (with `package`) what building and checking the Debian package needs,
# or (with `web`) Debian's emscripten and what builds zlib and libpng from Debian's sources.
# Idempotent: when everything is present it prints nothing and touches nothing.
set -euo pipefail

build_pkgs=(cmake ninja-build g++ pkg-config freeglut3-dev libglu1-mesa-dev libpng-dev zlib1g-dev
            libsdl2-dev libsdl2-mixer-dev libgtest-dev libbenchmark-dev)
test_pkgs=(xvfb xauth xdotool x11-utils imagemagick libgl1-mesa-dri desktop-file-utils appstream dpkg-dev
           openbox wmctrl)
tool_pkgs=(python3 python3-pil python3-numpy lame fonts-dejavu-core)
fuzz_pkgs=(clang libclang-rt-14-dev dpkg-dev)
package_pkgs=(dpkg-dev binutils lintian)
web_pkgs=(cmake ninja-build emscripten nodejs dpkg-dev chromium)

case "${1:-all}" in
  build) wanted=("${build_pkgs[@]}") ;;
  all)   wanted=("${build_pkgs[@]}" "${test_pkgs[@]}") ;;
  tools) wanted=("${tool_pkgs[@]}") ;;
  fuzz)  wanted=("${build_pkgs[@]}" "${fuzz_pkgs[@]}") ;;
  package) wanted=("${build_pkgs[@]}" "${package_pkgs[@]}") ;;
  web)   wanted=("${web_pkgs[@]}") ;;
  *) echo "usage: $0 [build|all|tools|fuzz|package|web]" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
# npm may come inside another build of nodejs, which Debian's npm would conflict with:
# it is installed only when the command is missing.
if [[ "${1:-all}" == web ]] && ! command -v npm >/dev/null; then missing+=(npm); fi
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "install-deps: done"
