#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with.
# Quiet and quick when everything is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  liblua5.1-0-dev lua5.1 libtolua++5.1-dev
  libsqlite3-dev lua-filesystem-dev lua-zlib-dev lua-socket-dev
  rapidjson-dev libprotobuf-dev protobuf-compiler
  libcurl4-openssl-dev libwebsockets-dev zlib1g-dev libminizip-dev
  libglew-dev libglfw3-dev libgl1-mesa-dri libxxhash-dev libpng-dev libfreetype-dev libtinyxml2-dev
  libchipmunk-dev
  libopenal-dev libsndfile1-dev libtinyobjloader-dev
  libgtest-dev libgmock-dev lua-cjson fonts-dejavu-core
  xvfb xauth libx11-dev
  libbullet-dev librecast-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
