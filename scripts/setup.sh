#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vexmoor need.
# Does nothing when every package is already there, so a second run is instant.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  liballegro4-dev liballeggl4-dev libaldmb1-dev libdumb1-dev
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libgtest-dev clang-format
  xvfb xauth xdotool x11-apps x11-utils imagemagick
  xserver-xorg-core xserver-xorg-video-dummy
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
