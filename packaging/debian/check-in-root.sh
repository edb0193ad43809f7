#!/usr/bin/env bash
# Installs the package into a fresh copy of a minimal Debian root (a tarball of `debootstrap --variant=minbase`)
# and uses it there as a user would: `apt install ./treadmoor_...deb` brings in what it needs, lv2ls finds
# the LV2 with no LV2_PATH, treadmoor-render loads the VST3 from /usr/lib/vst3 and the LV2 from /usr/lib/lv2,
# a per-user copy in ~/.lv2 is the one lilv takes, the app plays without a display and quits cleanly on
# SIGTERM, and `apt remove` leaves none of its files. Needs root and Debian's mirror, and never touches the
# machine's own system:
#     check-in-root.sh ROOT_TARBALL DEB RENDER_TOOL
set -euo pipefail

tarball="$1" deb="$(realpath "$2")" render="$(realpath "$3")"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT

tar -C "$root" -xf "$tarball"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
cp "$render" "$root/usr/local/bin/treadmoor-render"

cat >"$root/tmp/check.sh" <<'INSIDE'
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive LC_ALL=C HOME=/root
uri=https://brackenfold.audio/plugins/treadmoor
fail() { echo "check-in-root: $*" >&2; exit 1; }
say() { echo "check-in-root: $*"; }

apt-get update -qq
dpkg-query -W -f='${Package}\n' | sort >/tmp/before
(cd /tmp && apt install -y -qq ./treadmoor_*.deb >/tmp/apt.log 2>&1) || { cat /tmp/apt.log; fail "apt install failed"; }
say "apt install brought in: $(dpkg-query -W -f='${Package}\n' | sort | comm -13 /tmp/before - | tr '\n' ' ')"

apt-get install -y -qq --no-install-recommends lilv-utils >/dev/null 2>&1
unset LV2_PATH
[[ "$(lv2ls)" == "$uri" ]] || fail "lv2ls lists '$(lv2ls)'"
info="$(lv2info "$uri")"
grep -q 'Bundle:.*file:///usr/lib/lv2/Treadmoor.lv2/' <<<"$info" || fail "lv2info does not show /usr/lib/lv2"
say "lv2ls lists $uri from /usr/lib/lv2"

for bundle in /usr/lib/vst3/Treadmoor.vst3 /usr/lib/lv2/Treadmoor.lv2; do
    treadmoor-render --plugin "$bundle" --seconds 2 --pedal "0:0,1:1,2:0.3" --output "/tmp/$(basename "$bundle").wav" >/dev/null ||
        fail "treadmoor-render cannot load $bundle"
done
say "treadmoor-render loads /usr/lib/vst3/Treadmoor.vst3 and /usr/lib/lv2/Treadmoor.lv2"

mkdir -p ~/.lv2 && cp -a /usr/lib/lv2/Treadmoor.lv2 ~/.lv2/
info="$(lv2info "$uri" 2>/dev/null)"
grep -q "Bundle:.*file://$HOME/.lv2/Treadmoor.lv2/" <<<"$info" || fail "a copy in ~/.lv2 is not the one taken"
rm -rf ~/.lv2
say "beside a per-user copy, lilv takes ~/.lv2/Treadmoor.lv2 and ignores the packaged one"

(unset DISPLAY WAYLAND_DISPLAY; exec /usr/bin/treadmoor) >/tmp/app.log 2>&1 &
app=$!
catches_sigterm() { (( 0x$(awk '/^SigCgt:/ { print $2 }' "/proc/$app/status" 2>/dev/null || echo 0) & 0x4000 )); }
for _ in $(seq 300); do catches_sigterm && break; kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
catches_sigterm || { cat /tmp/app.log; fail "the app did not start without a display"; }
kill -TERM "$app"
status=0
wait "$app" || status=$?
[[ "$status" -eq 0 && -s ~/.config/Treadmoor.settings ]] || { cat /tmp/app.log; fail "the app quit with $status on SIGTERM"; }
say "the app played without a display and quit cleanly on SIGTERM"

dpkg -L treadmoor >/tmp/files
apt-get remove -y -qq treadmoor >/dev/null 2>&1
while read -r file; do
    [[ -e "$file" && ! -d "$file" ]] && fail "apt remove left $file"
    [[ "$file" == */Treadmoor.* && -e "$file" ]] && fail "apt remove left $file"
done </tmp/files
say "apt remove left none of its files"
INSIDE

unshare --mount --pid --fork bash -c "mount -t proc proc '$root/proc' && chroot '$root' bash /tmp/check.sh"
