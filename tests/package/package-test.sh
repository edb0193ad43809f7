#!/usr/bin/env bash
# Builds the Debian package from the built tree and looks at it as Debian, a user and the hosts do: its file
# list and control fields, lintian, and, unpacked into a scratch folder (never installed), the LV2 as lv2ls and
# lv2info see it, both plug-ins loaded through JUCE's hosting with the same audio bits as the built bundles,
# and the app playing without a display until SIGTERM.
#
#     package-test.sh SOURCE_DIR BUILD_DIR LV2_URI BUILT_VST3 BUILT_LV2 RENDER_TOOL WINDOW_TESTS
set -euo pipefail

source_dir="$1" build="$2" uri="$3" built_vst3="$4" built_lv2="$5" render="$6" window_tests="$7"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() { echo "package-test: $*" >&2; exit 1; }

deb="$(bash "$source_dir/packaging/debian/build-deb.sh" "$build" "$scratch")"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")-1"
arch="$(dpkg --print-architecture)"
[[ "$(basename "$deb")" == "treadmoor_${version}_${arch}.deb" ]] || fail "the package is named $(basename "$deb")"

# Exactly these files, nothing of the build tree or of the user's home.
expected="./usr/bin/treadmoor
./usr/lib/lv2/Treadmoor.lv2/dsp.ttl
./usr/lib/lv2/Treadmoor.lv2/libTreadmoor.so
./usr/lib/lv2/Treadmoor.lv2/manifest.ttl
./usr/lib/lv2/Treadmoor.lv2/presets.ttl
./usr/lib/lv2/Treadmoor.lv2/ui.ttl
./usr/lib/vst3/Treadmoor.vst3/Contents/Resources/moduleinfo.json
./usr/lib/vst3/Treadmoor.vst3/Contents/x86_64-linux/Treadmoor.so
./usr/share/applications/treadmoor.desktop
./usr/share/doc/treadmoor/changelog.Debian.gz
./usr/share/doc/treadmoor/copyright
./usr/share/icons/hicolor/160x160/apps/treadmoor.png
./usr/share/lintian/overrides/treadmoor
./usr/share/man/man1/treadmoor.1.gz
$(for preset in "Deep Swell" "Fast Response" "Focused S-Curve" "Gentle Fast" "Gentle Swell" "Linear" "Maximum Fast" \
                "Maximum Swell" "Mr. Quillomer" "Soft S-Curve"; do
      echo "./usr/share/vst3/presets/Brackenfold/Treadmoor/$preset.vstpreset"
  done)"
files="$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)"
[[ "$files" == "$expected" ]] || fail "the package's files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$files") || true)"
dpkg-deb --fsys-tarfile "$deb" | tar -tv | awk '$2 != "root/root" { exit 1 }' || fail "files not owned by root"

field() { dpkg-deb -f "$deb" "$1"; }
for entry in Package:treadmoor "Version:$version" "Architecture:$arch" Section:sound Priority:optional \
             "Maintainer:Brackenfold <support@brackenfold.audio>"; do
    [[ "$(field "${entry%%:*}")" == "${entry#*:}" ]] || fail "${entry%%:*} is '$(field "${entry%%:*}")', not '${entry#*:}'"
done
description="$(field Description)"
grep -qi 'pedal' <<<"${description%%$'\n'*}" || fail "the description's first line does not say what Treadmoor is"
[[ "$(wc -l <<<"$description")" -ge 5 ]] || fail "the description has no body"
[[ "$(field Installed-Size)" -gt 1000 ]] || fail "Installed-Size is $(field Installed-Size)"

# Depends names the package of every library the three binaries load.
depends="$(field Depends)"
depended_on="$(sed -e 's/ ([^)]*)//g' -e 's/ *[,|] */\n/g' <<<"$depends")"
unpacked="$scratch/root"
dpkg-deb -x "$deb" "$unpacked"
binaries=("$unpacked/usr/bin/treadmoor" "$unpacked"/usr/lib/vst3/Treadmoor.vst3/Contents/*/*.so "$unpacked"/usr/lib/lv2/Treadmoor.lv2/*.so)
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
for library in $(objdump -p "${binaries[@]}" | awk '$1 == "NEEDED" { print $2 }' | sort -u); do
    owner="$(dpkg -S "*/$multiarch/$library" | sed -n '1s/:.*//p')"
    grep -qxF "$owner" <<<"$depended_on" || fail "Depends ($depends) lacks $owner, for $library"
done

# The app opens JACK's library only when it is there (JUCE loads it at run time, so dpkg-shlibdeps cannot see
# it): Recommends names its package, which apt installs by default and a user may leave out.
grep -aq 'libjack\.so\.0' "$unpacked/usr/bin/treadmoor" || fail "the app no longer loads libjack.so.0: revisit Recommends"
jack_owner="$(dpkg -S "*/$multiarch/libjack.so.0" | sed -n '1s/:.*//p')"
[[ "$(field Recommends)" == "$jack_owner | "* ]] || fail "Recommends ($(field Recommends)) does not name $jack_owner first"

# The copyright file names the parts compiled in, in Debian's machine-readable format.
copyright="$unpacked/usr/share/doc/treadmoor/copyright"
head -n1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not machine-readable"
for part in "Files: third_party/fonts/*" "License: OFL-1.1" "Files: third_party/juce/modules/*" "License: AGPL-3" \
            "format_types/VST3_SDK/*" "fonts/harfbuzz/*"; do
    grep -qxF "$part" "$copyright" || grep -qF "/$part" "$copyright" || fail "the copyright file does not name $part"
done

# Lintian: no error, and every warning mended or overridden with its reason.
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
    { grep -v '^running with root privileges' "$scratch/lintian.log" >&2; fail "lintian reports the above"; }

# The menu entry starts the app where the package puts it.
grep -qxF 'Exec="/usr/bin/treadmoor"' "$unpacked/usr/share/applications/treadmoor.desktop" ||
    fail "the menu entry does not start /usr/bin/treadmoor"

# What an LV2 host sees of the unpacked tree.
"$source_dir/tests/host/lv2/lv2-host-view.sh" "$unpacked/usr/lib/lv2" "$uri"

# The unpacked plug-ins through JUCE's hosting, in a home without an installed Treadmoor: the same audio, bit
# for bit, as the built bundles, and their windows open.
export HOME="$scratch/home"
mkdir -p "$HOME"
for format in "vst3 $built_vst3 $unpacked/usr/lib/vst3/Treadmoor.vst3" "lv2 $built_lv2 $unpacked/usr/lib/lv2/Treadmoor.lv2"; do
    read -r name built packaged <<<"$format"
    for bundle in built packaged; do
        "$render" --plugin "${!bundle}" --seconds 2 --pedal "0:0,1:1,2:0.3" --set curveTaper=0.4 \
            --output "$scratch/$name-$bundle.wav" >/dev/null
    done
    cmp "$scratch/$name-built.wav" "$scratch/$name-packaged.wav" ||
        fail "the packaged $name renders other audio than the built one"
    TREADMOOR_HOSTED_BUNDLE="$packaged" "$source_dir/tests/host/window/with-display.sh" "$window_tests" \
        --gtest_filter='*OpensAt760By480*' >"$scratch/window.log" 2>&1 ||
        { cat "$scratch/window.log" >&2; fail "a host cannot open the packaged $name's window"; }
done

# The app, with no display, plays until SIGTERM, then writes its settings and quits cleanly.
(unset DISPLAY WAYLAND_DISPLAY; exec "$unpacked/usr/bin/treadmoor") >"$scratch/app.log" 2>&1 &
app=$!
catches_sigterm() { (( 0x$(awk '/^SigCgt:/ { print $2 }' "/proc/$app/status" 2>/dev/null || echo 0) & 0x4000 )); }
for _ in $(seq 300); do catches_sigterm && break; kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
catches_sigterm || { cat "$scratch/app.log" >&2; fail "the app did not start without a display within 30 s"; }
kill -TERM "$app"
status=0
wait "$app" || status=$?
[[ "$status" -eq 0 ]] || { cat "$scratch/app.log" >&2; fail "the app quit with status $status on SIGTERM"; }
[[ -s "$HOME/.config/Treadmoor.settings" ]] || fail "the app wrote no settings when it quit"

echo "package-test: $(basename "$deb") built, checked by lintian, and its plug-ins and app work unpacked"
