#!/usr/bin/env bash
# Installs what is needed, builds the player and plays examples/hello in its
# window until the window is closed. Without a display it runs under a
# virtual X server (xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target player -j "$(nproc)"

if [ -n "${DISPLAY:-}" ]; then
  exec build/bin/player -workdir examples/hello
else
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/player -workdir examples/hello
fi
