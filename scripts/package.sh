#!/usr/bin/env bash
# Builds the Debian package from build/ (or $BUILD_DIR; arguments go to CMake) into
# <build>/package/ and checks what it holds: files only in standard places, the fonts and the
# runtime libraries' packages among its dependencies. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
./scripts/install-deps.sh
BUILD_DIR="$dir" ./scripts/build.sh "$@" >/dev/null
out="$(cd "$dir" && pwd)/package"
rm -rf "$out"
(cd "$dir" && cpack -G DEB -B "$out" >/dev/null)
debs=("$out"/eggsling_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "package.sh: cpack made no package" >&2; exit 1; }

# Every path is one the Debian policy gives to an application, or a folder on the way there.
standard='^\./(usr/(bin/[^/]+|share/(eggsling/.*|applications/[^/]+\.desktop|metainfo/[^/]+\.xml|icons/hicolor/[0-9]+x[0-9]+/apps/[^/]+\.png|man/man6/[^/]+\.6\.gz)))?$'
folders='/$'
strays=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -Ev "$folders" | grep -Ev "$standard" || true)
if [ -n "$strays" ]; then
  echo "package.sh: files outside the standard places:" >&2
  echo "$strays" >&2
  exit 1
fi
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-noto-core libsdl2-2.0-0 libsdl2-ttf-2.0-0 libc6; do
  if ! grep -Eq "(^|, )$needed( |,|$)" <<<"$depends"; then
    echo "package.sh: $needed missing from Depends: $depends" >&2
    exit 1
  fi
done
echo "$deb"
