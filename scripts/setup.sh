#!/usr/bin/env bash
# Installs the Debian packages Borough builds with, when they are missing (through sudo when not
# root). Nothing is downloaded at build time; every library comes from these packages.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache python3
  libbullet-dev librecast-dev libpugixml-dev nlohmann-json3-dev libsqlite3-dev zlib1g-dev
  libcurl4-openssl-dev libfmt-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core
  python3-matplotlib  # tools/plot_run.py: plots of a run's timeline
  libglm-dev  # test-only: the reference the engine's math is checked against
  clang-14 libclang-rt-14-dev  # test-only: the fuzz targets (libFuzzer and its sanitizers)
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "setup: installing ${missing[*]}" >&2
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
