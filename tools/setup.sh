#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing. As root it installs them;
# otherwise it prints the exact install line and stops. `tools/setup.sh bench` adds the Lua
# interpreters that tools/bench compares against; the build and the tests never need them.
set -euo pipefail

packages=(cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev libpugixml-dev libicu-dev libpng-dev libmimalloc-dev clang-format)
[ "${1:-}" = bench ] && packages+=(lua5.4 luajit)
# `tools/setup.sh clang`: also the second compiler, for the clang preset's build.
[ "${1:-}" = "clang" ] && packages+=(clang)
# `tools/setup.sh asan`: also the compiler and the sanitizer and libFuzzer runtimes that the
# sanitizer tree (its tests and the fuzz targets) needs.
[ "${1:-}" = "asan" ] && packages+=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
else
  echo "missing packages; install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
