#!/usr/bin/env bash
# Installs the build into a scratch root as `cmake --install` does, for the user who built it (the default
# prefix, USER_HOME/.local) and for every user (--prefix /usr), then looks at it as a user and an LV2 host
# do: the three products and the app's menu entry in their places, and the LV2 as an LV2 host sees it
# (lv2-host-view.sh).
#
#     installed-bundle.sh BUILD_DIR LV2_URI USER_HOME
set -euo pipefail

build="$1" uri="$2" home="$3"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT

fail() { echo "installed-bundle: $*" >&2; exit 1; }

# Each line: the prefix given to `cmake --install` (none for the default), then where the VST3, the LV2, the
# app and the menu entry must go.
layouts=(
    "-        $home/.vst3    $home/.lv2    $home/.local/bin $home/.local/share"
    "/usr     /usr/lib/vst3  /usr/lib/lv2  /usr/bin         /usr/share"
)

for layout in "${layouts[@]}"; do
    read -r prefix vst3_dir lv2_dir app_dir data_dir <<<"$layout"
    rm -rf "${root:?}"/*
    if [[ "$prefix" == - ]]; then
        DESTDIR="$root" cmake --install "$build" >/dev/null
    else
        DESTDIR="$root" cmake --install "$build" --prefix "$prefix" >/dev/null
    fi

    [[ -f "$root$vst3_dir/Treadmoor.vst3/Contents/x86_64-linux/Treadmoor.so" ]] || fail "no VST3 in $vst3_dir"
    [[ -f "$root$lv2_dir/Treadmoor.lv2/manifest.ttl" ]] || fail "no LV2 bundle in $lv2_dir"
    [[ -x "$root$app_dir/treadmoor" ]] || fail "no standalone app treadmoor in $app_dir"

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
