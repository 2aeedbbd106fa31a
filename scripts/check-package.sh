#!/usr/bin/env bash
# Checks a built Debian package of the game: it holds the program, its assets, the desktop's
# files, the licence and the change log; nothing lies outside the places Debian's policy and its
# games policy give a game (the program in /usr/games, its data in /usr/share/games, nothing in
# the player's /usr/bin); the fonts and the runtime libraries' packages are among its
# dependencies; and no program in it still names the source tree, which an installed copy cannot
# count on.
#   scripts/check-package.sh PACKAGE.deb SOURCE_FOLDER
set -euo pipefail
deb=${1:?usage: check-package.sh PACKAGE.deb SOURCE_FOLDER}
source_folder=$(realpath "${2:?usage: check-package.sh PACKAGE.deb SOURCE_FOLDER}")
fail() {
  echo "check-package.sh: $*" >&2
  exit 1
}
[ -f "$deb" ] || fail "no package at $deb"

listing=$(dpkg-deb -c "$deb") || fail "cannot list $deb"
paths=$(awk '{print $6}' <<<"$listing")

required=(./usr/games/eggsling ./usr/share/games/eggsling/data/
  ./usr/share/applications/org.eggsling.Eggsling.desktop
  ./usr/share/metainfo/org.eggsling.Eggsling.metainfo.xml
  ./usr/share/icons/hicolor/48x48/apps/eggsling.png ./usr/share/man/man6/eggsling.6.gz
  ./usr/share/doc/eggsling/copyright ./usr/share/doc/eggsling/changelog.gz)
for path in "${required[@]}"; do
  grep -Fqx -- "$path" <<<"$paths" || fail "$path missing"
done

# Every path is one the policies give to a game, or a folder on the way there.
standard='^\./(usr/(games/[^/]+|share/(games/eggsling/.*|applications/[^/]+\.desktop|metainfo/[^/]+\.xml|icons/hicolor/[0-9]+x[0-9]+/apps/[^/]+\.png|man/man6/[^/]+\.6\.gz|doc/eggsling/(copyright|changelog\.gz))))?$'
strays=$(grep -Ev '/$' <<<"$paths" | grep -Ev "$standard" || true)
[ -z "$strays" ] || fail "files outside the standard places:"$'\n'"$strays"

depends=$(dpkg-deb -f "$deb" Depends) || fail "cannot read the dependencies of $deb"
for needed in fonts-noto-core libsdl2-2.0-0 libsdl2-ttf-2.0-0 libc6; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "$needed missing from Depends: $depends"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for program in "$unpacked"/usr/games/*; do
  if grep -Fq -- "$source_folder" "$program"; then
    fail "${program#"$unpacked"} names the source tree $source_folder"
  fi
done
