#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --test-dir build --output-on-failure -j"$(nproc)"
