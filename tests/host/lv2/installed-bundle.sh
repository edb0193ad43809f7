#!/usr/bin/env bash
# Installs the build into a scratch root as `cmake --install` does, for the user who built it (the default
# prefix, USER_HOME/.local) and for every user (--prefix /usr), then looks at it as a user and an LV2 host
# do: the three products, the ten VST3 factory presets and the app's menu entry in their places, and the
# LV2 as an LV2 host sees it (lv2-host-view.sh).
#
#     installed-bundle.sh BUILD_DIR LV2_URI USER_HOME
set -euo pipefail

build="$1" uri="$2" home="$3"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT

fail() { echo "installed-bundle: $*" >&2; exit 1; }

# Each line: the prefix given to `cmake --install` (none for the default), then where the VST3, the LV2, the
# app, the menu entry and the VST3 presets (hosts look in <VST3 folder>/presets for one user's, in
# share/vst3/presets for every user's) must go.
layouts=(
    "-        $home/.vst3    $home/.lv2    $home/.local/bin $home/.local/share $home/.vst3/presets"
    "/usr     /usr/lib/vst3  /usr/lib/lv2  /usr/bin         /usr/share         /usr/share/vst3/presets"
)

factory_presets=("Linear" "Gentle Swell" "Deep Swell" "Maximum Swell" "Gentle Fast" "Fast Response" "Maximum Fast"
                 "Soft S-Curve" "Focused S-Curve" "Mr. Quillomer")
expected_presets="$(printf '%s.vstpreset\n' "${factory_presets[@]}" | LC_ALL=C sort)"

for layout in "${layouts[@]}"; do
    read -r prefix vst3_dir lv2_dir app_dir data_dir preset_dir <<<"$layout"
    rm -rf "${root:?}"/*
    if [[ "$prefix" == - ]]; then
        DESTDIR="$root" cmake --install "$build" >/dev/null
    else
        DESTDIR="$root" cmake --install "$build" --prefix "$prefix" >/dev/null
    fi

    [[ -f "$root$vst3_dir/Treadmoor.vst3/Contents/x86_64-linux/Treadmoor.so" ]] || fail "no VST3 in $vst3_dir"
    [[ -f "$root$lv2_dir/Treadmoor.lv2/manifest.ttl" ]] || fail "no LV2 bundle in $lv2_dir"
    [[ -x "$root$app_dir/treadmoor" ]] || fail "no standalone app treadmoor in $app_dir"

    preset_dir+="/Brackenfold/Treadmoor"
    presets="$(cd "$root$preset_dir" 2>/dev/null && ls)" || fail "no VST3 presets in $preset_dir"
    [[ "$(LC_ALL=C sort <<<"$presets")" == "$expected_presets" ]] || fail "$preset_dir holds '$presets', not the ten factory presets"

    # The menu entry starts the installed app and shows the installed picture.
    entry="$root$data_dir/applications/treadmoor.desktop"
    [[ -f "$entry" ]] || fail "no menu entry in $data_dir/applications"
    grep -qxF 'Name=Treadmoor' "$entry" || fail "the menu entry is not named Treadmoor"
    grep -qxF "Exec=\"$app_dir/treadmoor\"" "$entry" || fail "the menu entry does not start $app_dir/treadmoor"
    icon="$(sed -n 's/^Icon=//p' "$entry")"
    [[ -f "$root$icon" ]] || fail "the menu entry's icon $icon is not installed"
done

"$(dirname "${BASH_SOURCE[0]}")/lv2-host-view.sh" "$root$lv2_dir" "$uri"
echo "installed-bundle: installed for one user and for every user where hosts and desktops look"
