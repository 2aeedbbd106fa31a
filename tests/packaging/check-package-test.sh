#!/usr/bin/env bash
# One case of the package check: builds a small package that is complete but for the fault the
# case names, and expects the check to pass or to refuse it with the case's message.
#   check-package-test.sh CHECK_SCRIPT CASE
set -euo pipefail
check=${1:?usage: check-package-test.sh CHECK_SCRIPT CASE}
case=${2:?usage: check-package-test.sh CHECK_SCRIPT CASE}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source_tree="$work/source tree"
mkdir -p "$source_tree"
root="$work/root"
depends="fonts-noto-core, libc6 (>= 2.35), libsdl2-2.0-0 (>= 2.0.18), libsdl2-ttf-2.0-0 (>= 2.0.18)"

add() {  # add PATH [CONTENT]
  mkdir -p "$(dirname "$root/$1")"
  printf '%s' "${2:-x}" >"$root/$1"
}
add usr/games/eggsling
add usr/share/games/eggsling/data/CharacterResource.json '[]'
add usr/share/applications/org.eggsling.Eggsling.desktop
add usr/share/metainfo/org.eggsling.Eggsling.metainfo.xml
add usr/share/icons/hicolor/48x48/apps/eggsling.png
add usr/share/man/man6/eggsling.6.gz
add usr/share/doc/eggsling/copyright
add usr/share/doc/eggsling/changelog.gz

case $case in
  AcceptsACompletePackage) expected="" ;;
  RefusesAPackageWithoutTheProgram)
    rm "$root/usr/games/eggsling"
    expected="./usr/games/eggsling missing" ;;
  RefusesAPackageWithoutTheAssets)
    rm -r "$root/usr/share/games/eggsling"
    expected="./usr/share/games/eggsling/data/ missing" ;;
  RefusesAPackageWithoutTheCopyright)
    rm "$root/usr/share/doc/eggsling/copyright"
    expected="./usr/share/doc/eggsling/copyright missing" ;;
  RefusesAPackageWithoutTheChangeLog)
    rm "$root/usr/share/doc/eggsling/changelog.gz"
    expected="./usr/share/doc/eggsling/changelog.gz missing" ;;
  RefusesAToolInThePlayersPath)
    add usr/bin/eggsling-lab
    expected="./usr/bin/eggsling-lab" ;;
  RefusesAFileOutsideTheStandardPlaces)
    add opt/eggsling/assets/data/CharacterResource.json
    expected="files outside the standard places" ;;
  RefusesAnIconOutsideTheIconTheme)
    add usr/share/pixmaps/eggsling.png
    expected="./usr/share/pixmaps/eggsling.png" ;;
  RefusesDependenciesWithoutTheFonts)
    depends="libc6 (>= 2.35), libsdl2-2.0-0 (>= 2.0.18), libsdl2-ttf-2.0-0 (>= 2.0.18)"
    expected="fonts-noto-core missing from Depends" ;;
  RefusesANameThatOnlyBeginsLikeANeededPackage)
    depends="fonts-noto-core, libc6 (>= 2.35), libsdl2-2.0-0-dev, libsdl2-ttf-2.0-0 (>= 2.0.18)"
    expected="libsdl2-2.0-0 missing from Depends" ;;
  RefusesAProgramThatNamesTheSourceTree)
    add usr/games/eggsling "assets at $source_tree/assets"
    expected="/usr/games/eggsling names the source tree" ;;
  *) echo "unknown case $case" >&2; exit 2 ;;
esac

mkdir -p "$root/DEBIAN"
cat >"$root/DEBIAN/control" <<CONTROL
Package: eggsling
Version: 0.1
Architecture: all
Maintainer: Test <test@example.org>
Depends: $depends
Description: package check case
CONTROL
dpkg-deb --root-owner-group -b "$root" "$work/eggsling_0.1_all.deb" >/dev/null

status=0
output=$("$check" "$work/eggsling_0.1_all.deb" "$source_tree" 2>&1) || status=$?
if [ -z "$expected" ]; then
  [ "$status" -eq 0 ] || { echo "expected the check to pass, it said: $output" >&2; exit 1; }
  exit 0
fi
[ "$status" -ne 0 ] || { echo "expected a refusal naming '$expected', the check passed" >&2; exit 1; }
grep -Fq -- "$expected" <<<"$output" ||
  { echo "expected a refusal naming '$expected', the check said: $output" >&2; exit 1; }
