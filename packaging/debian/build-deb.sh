#!/usr/bin/env bash
# Makes the Debian package from a built tree (Treadmoor_VST3, Treadmoor_LV2 and Treadmoor_Standalone built):
#     build-deb.sh BUILD_DIR OUTPUT_DIR
# writes OUTPUT_DIR/treadmoor_<project version>-1_<arch>.deb and prints its path. The files are what
# `cmake --install BUILD_DIR --prefix /usr` installs, stripped, with the documentation Debian asks for; the
# dependencies are computed from the binaries by dpkg-shlibdeps.
set -euo pipefail

build="$(cd "$1" && pwd)" out="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source_dir="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")"
upstream="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
version="$upstream-1"
arch="$(dpkg --print-architecture)"

fail() { echo "build-deb: $*" >&2; exit 1; }

[[ -n "$upstream" ]] || fail "$build is not a configured build of Treadmoor"
changelog_version="$(dpkg-parsechangelog -l "$here/changelog" -S Version)"
[[ "$changelog_version" == "$version" ]] ||
    fail "packaging/debian/changelog's newest entry is $changelog_version, the project is $version: add an entry"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Laid out as dpkg-shlibdeps expects a package being built: debian/control and debian/<package>.
stage="$work/debian/treadmoor"

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
for product in usr/lib/vst3/Treadmoor.vst3 usr/lib/lv2/Treadmoor.lv2 usr/bin/treadmoor; do
    [[ -e "$stage/$product" ]] || fail "the install put no /$product (TREADMOOR_VST3_INSTALL_DIR or TREADMOOR_LV2_INSTALL_DIR set?)"
done

# Debian ships binaries stripped, as dh_strip does; the code and so the sound are unchanged.
binaries=("$stage/usr/bin/treadmoor" "$stage"/usr/lib/vst3/Treadmoor.vst3/Contents/*/*.so "$stage"/usr/lib/lv2/Treadmoor.lv2/*.so)
strip --strip-unneeded --remove-section=.comment --remove-section=.note "${binaries[@]}"
chmod 0644 "$stage"/usr/lib/vst3/Treadmoor.vst3/Contents/*/*.so "$stage"/usr/lib/lv2/Treadmoor.lv2/*.so

doc="$stage/usr/share/doc/treadmoor"
mkdir -p "$doc" "$stage/usr/share/man/man1" "$stage/usr/share/lintian/overrides"
gzip -9n <"$here/changelog" >"$doc/changelog.Debian.gz"
gzip -9n <"$here/treadmoor.1" >"$stage/usr/share/man/man1/treadmoor.1.gz"
cp "$here/lintian-overrides" "$stage/usr/share/lintian/overrides/treadmoor"

# The copyright file names each part compiled into the binaries; the licence texts come from the fonts'
# own licence and from the copyright file of the JUCE that was built with.
juce_doc="$source_dir/third_party/juce/root/usr/share/doc/juce-modules-source"
juce_version="$(zcat "$juce_doc/changelog.Debian.gz" | dpkg-parsechangelog -l - -S Version)"
{
    sed "s/@JUCE_VERSION@/$juce_version/" "$here/copyright.in"
    for license in $(sed -n 's/^License: //p' "$here/copyright.in" | tr ' ' '\n' | grep -vxE 'or|and|OFL-1.1|Apache-2.0' | sort -u); do
        echo
        # A stand-alone licence paragraph of Debian's JUCE copyright: "License: NAME" after an empty line.
        awk -v name="$license" 'BEGIN { RS = ""; ORS = "\n" } $0 ~ "^License: " name "\n" { print; found = 1 }
                                END { exit !found }' "$juce_doc/copyright" || fail "no licence text $license in $juce_doc/copyright"
    done
    echo
    echo "License: OFL-1.1"
    sed -e 's/^[[:space:]]*$/./' -e 's/^/ /' "$source_dir/third_party/fonts/LICENSE.txt"
} >"$doc/copyright"

# Everything belongs to root and is readable by all, as in any Debian package.
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f ! -perm -0100 -exec chmod 0644 {} +

# The libraries the binaries load, as dpkg-shlibdeps finds them installed here (it reads debian/control
# and knows the package's files by their DEBIAN folder).
mkdir -p "$stage/DEBIAN"
printf 'Source: treadmoor\n\nPackage: treadmoor\nArchitecture: any\n' >"$work/debian/control"
depends="$(cd "$work" && dpkg-shlibdeps -O "${binaries[@]#"$work/"}" | sed -n 's/^shlibs:Depends=//p')"
[[ -n "$depends" ]] || fail "dpkg-shlibdeps found no dependencies"

(cd "$stage" && find usr -type f -exec md5sum {} + | sort -k2 >DEBIAN/md5sums)
installed_size="$(du -sk --apparent-size --exclude=DEBIAN "$stage" | cut -f1)"
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@INSTALLED_SIZE@/$installed_size/" \
    -e "s/@DEPENDS@/$depends/" "$here/control.in" >"$stage/DEBIAN/control"
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

mkdir -p "$out"
deb="$(cd "$out" && pwd)/treadmoor_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
