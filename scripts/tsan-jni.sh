#!/usr/bin/env bash
# Builds with ThreadSanitizer into build-tsan/ and runs the tests of the JNI back end and of the
# Java stand-ins there: Java threads calling into the game, the game calling into Java. The Java
# VM's own code is not instrumented; its races among its own threads are suppressed.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD_DIR=build-tsan ./scripts/build.sh -DEGGSLING_BENCH=OFF \
  -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
export TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/scripts/jvm-races.supp"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir build-tsan --output-on-failure -j"$(nproc)" -R "Jni|Java"
