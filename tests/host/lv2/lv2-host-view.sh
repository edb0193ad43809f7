#!/usr/bin/env bash
# Looks at a folder of LV2 plug-ins as an LV2 host does: lv2ls lists Treadmoor alone, lv2info shows its name,
# maker, editor, preset and its audio and MIDI ports, and its description declares the seven parameters
# (this lv2info does not print LV2 parameters).
#
#     lv2-host-view.sh LV2_FOLDER LV2_URI
set -euo pipefail

folder="$1" uri="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() { echo "lv2-host-view: $*" >&2; exit 1; }

# LV2_PATH replaces the places the tools search, so only the installed bundle is seen.
export LV2_PATH="$folder"
listed="$(lv2ls)"
[[ "$listed" == "$uri" ]] || fail "lv2ls lists '$listed', not $uri"

info="$(lv2info "$uri")"
lv2info -p "$scratch/description.ttl" "$uri" >/dev/null
info+=$'\n'"$(cat "$scratch/description.ttl")"

expect() {
    grep -qE -- "$1" <<<"$info" || { echo "$info" >&2; fail "lv2info shows no $2"; }
}

expect '^[[:space:]]*Name:[[:space:]]+Treadmoor$' "name Treadmoor"
expect '^[[:space:]]*Author:[[:space:]]+Brackenfold$' "maker Brackenfold"
expect '^[[:space:]]*Author Email:[[:space:]]+mailto:support@brackenfold.audio$' "maker's e-mail as a mailto: address"
expect 'Class:[[:space:]]+http://lv2plug.in/ns/extensions/ui#X11UI' "X11 editor"
expect '^[[:space:]]+Linear$' "preset Linear"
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

echo "lv2-host-view: $uri in $folder described as hosts expect"
