#!/usr/bin/env bash
# Installs the Debian packages that the asset generators need (make -C tools deps).
# Idempotent: when everything is present it prints nothing and touches nothing.
set -euo pipefail

wanted=(python3 python3-pil python3-numpy lame fonts-dejavu-core)

missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
echo "install-tool-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "install-tool-deps: done"
