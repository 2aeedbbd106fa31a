#!/usr/bin/env bash
# Installs a built Debian package on a fresh, minimal Debian 12 made with debootstrap, as a player
# would with apt, then checks that the game draws its home screen from / and that removing the
# package leaves none of its files. Needs root and the machine's apt mirror.
#   scripts/check-clean-install.sh PACKAGE.deb [FOLDER]
# FOLDER (default /var/tmp/eggsling-clean-root) keeps the fresh system between runs; each run
# removes what it installed, and first what an interrupted run left. The pictures land in
# FOLDER/tmp/frame-*.png.
set -euo pipefail
deb=$(realpath "${1:?usage: check-clean-install.sh PACKAGE.deb [FOLDER]}")
root=${2:-/var/tmp/eggsling-clean-root}
[ -f "$deb" ] || { echo "check-clean-install.sh: no package at $deb" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "check-clean-install.sh: debootstrap and chroot need root" >&2; exit 1; }

# The mirror this machine's apt already uses, so the check asks nothing else.
mirror=$(awk '/^URIs:/ {print $2; exit} /^deb / {print $2; exit}' \
  /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null || true)
[ -n "$mirror" ] || { echo "check-clean-install.sh: no apt mirror configured here" >&2; exit 1; }

if [ ! -f "$root/etc/debian_version" ]; then
  command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y debootstrap
  debootstrap --variant=minbase bookworm "$root" "$mirror" >/dev/null
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT
# /usr/games is on a Debian login's PATH: the games policy puts the game there.
inside() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games HOME=/root "$@"; }

inside apt-get remove -y -qq eggsling >/dev/null 2>&1 || true
inside apt-get autoremove --purge -y -qq >/dev/null 2>&1 || true
cp "$deb" "$root/tmp/eggsling.deb"
inside apt-get update -qq
inside env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/eggsling.deb >/dev/null

# Five frames show the splash loading the game; by four seconds the home screen is up.
for frames in 5 240; do
  picture=/tmp/frame-$frames.png
  rm -f "$root$picture"
  inside sh -c "cd / && SDL_AUDIODRIVER=dummy eggsling --offscreen --frames $frames \
    --data-dir /tmp/eggsling-data --screenshot $picture"
  signature=$(head -c 8 "$root$picture" | od -An -tx1 | tr -d ' \n')
  [ "$signature" = 89504e470d0a1a0a ] ||
    { echo "check-clean-install.sh: the game wrote no PNG picture after $frames frames" >&2; exit 1; }
  echo "after $frames frames: $root$picture"
done

files=$(inside dpkg-query -L eggsling)
inside env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq eggsling >/dev/null
# What the package brought goes too, so the next run installs on a fresh system again.
inside env DEBIAN_FRONTEND=noninteractive apt-get autoremove --purge -y -qq >/dev/null
left=""
while IFS= read -r f; do
  if [ -e "$root$f" ] && [ ! -d "$root$f" ]; then left+="$f"$'\n'; fi
done <<<"$files"

for f in /usr/share/games/eggsling /usr/games/eggsling /usr/share/doc/eggsling; do
  if [ -e "$root$f" ]; then left+="$f"$'\n'; fi
done
if [ -n "$left" ]; then
  echo "check-clean-install.sh: left behind after removal:" >&2
  printf '%s' "$left" >&2
  exit 1
fi
echo "installed, ran and removed cleanly on a fresh Debian 12"
