#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/, then runs the
# whole test suite and a short bot game there. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD_DIR=build-sanitize ./scripts/build.sh -DEGGSLING_ASAN=ON -DEGGSLING_BENCH=OFF
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# A window's video driver unloads its EGL library at quit, and what that library keeps then shows
# as leaks of an unknown module that no suppression can name: those tests run without the leak
# check, everything else with it.
windowed="SdlBackendWindowTest|SdlBackendFullScreenTest|SdlBackendRendererTest"
# The Java VM handles its own segmentation faults (null checks, safepoints), keeps thread-local
# data the leak check cannot walk, and never frees what it holds, so its tests run apart.
java="Jni|Java"
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" -E "$windowed|$java"
ASAN_OPTIONS=abort_on_error=1:detect_leaks=0 \
  ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" -R "$windowed"
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:handle_segv=0:allow_user_segv_handler=1 \
  LSAN_OPTIONS=use_tls=0:suppressions=$PWD/scripts/jvm-leaks.supp \
  ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" -R "$java"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# With the stand-ins, so the short game runs through the ad code paths too.
./build-sanitize/eggsling --headless --bot --seed 1 --frames 5000 --ads always --data-dir "$data"
