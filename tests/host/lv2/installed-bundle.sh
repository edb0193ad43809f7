#!/usr/bin/env bash
# Installs the build into a scratch root as `cmake --install` does for a user, then looks at it as a
# user and an LV2 host do: the three products in their places, lv2ls listing the plug-in, and lv2info
# showing its name, its audio and MIDI ports and its seven parameters.
#
#     installed-bundle.sh BUILD_DIR LV2_URI VST3_DIR LV2_DIR APP_DIR
set -euo pipefail

build="$1" uri="$2" vst3_dir="$3" lv2_dir="$4" app_dir="$5"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT

fail() { echo "installed-bundle: $*" >&2; exit 1; }

DESTDIR="$root" cmake --install "$build" >/dev/null

[[ -f "$root$vst3_dir/Treadmoor.vst3/Contents/x86_64-linux/Treadmoor.so" ]] || fail "no VST3 in $vst3_dir"
[[ -f "$root$lv2_dir/Treadmoor.lv2/manifest.ttl" ]] || fail "no LV2 bundle in $lv2_dir"
[[ -x "$root$app_dir/treadmoor" ]] || fail "no standalone app treadmoor in $app_dir"

# LV2_PATH replaces the places the tools search, so only the installed bundle is seen.
export LV2_PATH="$root$lv2_dir"
listed="$(lv2ls)"
[[ "$listed" == "$uri" ]] || fail "lv2ls lists '$listed', not $uri"

info="$(lv2info "$uri")"
expect() {
    grep -qE -- "$1" <<<"$info" || { echo "$info" >&2; fail "lv2info shows no $2"; }
}

expect '^[[:space:]]*Name:[[:space:]]+Treadmoor$' "name Treadmoor"
expect '^[[:space:]]*Author:[[:space:]]+Brackenfold$' "maker Brackenfold"
expect 'Author Email:[[:space:]]+mailto:support@brackenfold.audio' "maker's e-mail as a mailto: address"
expect 'http://lv2plug.in/ns/extensions/ui#X11UI' "X11 editor"

# Two audio inputs, two audio outputs and an atom input that takes MIDI.
[[ "$(grep -c 'http://lv2plug.in/ns/lv2core#AudioPort' <<<"$info")" -eq 4 ]] || { echo "$info" >&2; fail "four audio ports"; }
expect 'http://lv2plug.in/ns/ext/midi#MidiEvent' "MIDI input"

for parameter in pedal heelDb toeDb curveTaper curveFocus invert directMidiEnable; do
    expect "$uri:$parameter" "parameter $parameter"
done

for label in Position Min Max Taper Focus Reverse "Direct MIDI"; do
    expect "Label:[[:space:]]+$label\$" "parameter named $label"
done

echo "installed-bundle: $uri installed and described as hosts expect"
