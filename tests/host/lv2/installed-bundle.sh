#!/usr/bin/env bash
# Installs the build into a scratch root as `cmake --install` does for a user, then looks at it as a
# user and an LV2 host do: the three products, the VST3 factory presets and the app's menu entry in their
# places, lv2ls listing the plug-in, lv2info showing its name, maker, editor, the ten factory presets and
# its audio and MIDI ports, and the installed description declaring the seven parameters (this lv2info
# does not print LV2 parameters).
#
#     installed-bundle.sh BUILD_DIR LV2_URI VST3_DIR LV2_DIR APP_DIR DATA_DIR VST3_PRESET_DIR
set -euo pipefail

build="$1" uri="$2" vst3_dir="$3" lv2_dir="$4" app_dir="$5" data_dir="$6" vst3_preset_dir="$7"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT

fail() { echo "installed-bundle: $*" >&2; exit 1; }

DESTDIR="$root" cmake --install "$build" >/dev/null

[[ -f "$root$vst3_dir/Treadmoor.vst3/Contents/x86_64-linux/Treadmoor.so" ]] || fail "no VST3 in $vst3_dir"
[[ -f "$root$lv2_dir/Treadmoor.lv2/manifest.ttl" ]] || fail "no LV2 bundle in $lv2_dir"
[[ -x "$root$app_dir/treadmoor" ]] || fail "no standalone app treadmoor in $app_dir"

factory_presets=("Linear" "Gentle Swell" "Deep Swell" "Maximum Swell" "Gentle Fast" "Fast Response" "Maximum Fast"
                 "Soft S-Curve" "Focused S-Curve" "Mr. Quillomer")

presets="$(cd "$root$vst3_preset_dir" 2>/dev/null && ls)" || fail "no VST3 presets in $vst3_preset_dir"
expected="$(printf '%s.vstpreset\n' "${factory_presets[@]}" | LC_ALL=C sort)"
[[ "$(LC_ALL=C sort <<<"$presets")" == "$expected" ]] || fail "$vst3_preset_dir holds '$presets', not the ten factory presets"

# The menu entry starts the installed app and shows the installed picture.
entry="$root$data_dir/applications/treadmoor.desktop"
[[ -f "$entry" ]] || fail "no menu entry in $data_dir/applications"
grep -qxF 'Name=Treadmoor' "$entry" || fail "the menu entry is not named Treadmoor"
grep -qxF "Exec=\"$app_dir/treadmoor\"" "$entry" || fail "the menu entry does not start $app_dir/treadmoor"
icon="$(sed -n 's/^Icon=//p' "$entry")"
[[ -f "$root$icon" ]] || fail "the menu entry's icon $icon is not installed"

# LV2_PATH replaces the places the tools search, so only the installed bundle is seen.
export LV2_PATH="$root$lv2_dir"
listed="$(lv2ls)"
[[ "$listed" == "$uri" ]] || fail "lv2ls lists '$listed', not $uri"

info="$(lv2info "$uri")"
lv2info -p "$root/description.ttl" "$uri" >/dev/null
info+=$'\n'"$(cat "$root/description.ttl")"

expect() {
    grep -qE -- "$1" <<<"$info" || { echo "$info" >&2; fail "lv2info shows no $2"; }
}

expect '^[[:space:]]*Name:[[:space:]]+Treadmoor$' "name Treadmoor"
expect '^[[:space:]]*Author:[[:space:]]+Brackenfold$' "maker Brackenfold"
expect '^[[:space:]]*Author Email:[[:space:]]+mailto:support@brackenfold.audio$' "maker's e-mail as a mailto: address"
expect 'Class:[[:space:]]+http://lv2plug.in/ns/extensions/ui#X11UI' "X11 editor"

# The ten factory presets, by name, and no other.
listed_presets="$(sed -n '/^[[:space:]]*Presets:/,/^[[:space:]]*$/p' <<<"$info" | sed '1d;/^[[:space:]]*$/d;s/^[[:space:]]*//' | LC_ALL=C sort)"
[[ "$listed_presets" == "$(printf '%s\n' "${factory_presets[@]}" | LC_ALL=C sort)" ]] \
    || { echo "$info" >&2; fail "lv2info lists the presets '$listed_presets', not the ten factory presets"; }
expect 'atom#supports> <http://lv2plug.in/ns/ext/midi#MidiEvent>' "MIDI input"

# Two audio inputs and two audio outputs.
for direction in Input Output; do
    count="$(grep -A1 'lv2core#AudioPort' <<<"$info" | grep -c "lv2core#${direction}Port" || true)"
    [[ "$count" -eq 2 ]] || { echo "$info" >&2; fail "two audio ${direction,,} ports, not $count"; }
done

# The seven parameters, with their names, writable by the host; the levels in dB.
dsp="$(cat "$LV2_PATH/Treadmoor.lv2/dsp.ttl")"
declaration() { grep -A3 -E "^plug:$1\$" <<<"$dsp"; }

for parameter in pedal:Position heelDb:Min toeDb:Max curveTaper:Taper curveFocus:Focus invert:Reverse "directMidiEnable:Direct MIDI"; do
    id="${parameter%%:*}" label="${parameter#*:}"
    declaration "$id" | grep -q 'a lv2:Parameter' || fail "no parameter $id in dsp.ttl"
    declaration "$id" | grep -qF "rdfs:label \"$label\"" || fail "parameter $id is not named $label"
    grep -qE "^[[:space:]]+plug:$id( ,| ;)" <<<"$dsp" || fail "parameter $id is not writable by the host"
done

for id in heelDb toeDb; do
    declaration "$id" | grep -q 'units:unit units:db' || fail "$id has no unit dB"
done

echo "installed-bundle: $uri installed and described as hosts expect"
