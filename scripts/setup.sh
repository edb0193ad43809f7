#!/usr/bin/env bash
# Installs everything the build and tests need on a Debian 12 machine, then fetches
# JUCE and the Inter fonts into third_party/ (git-ignored). Safe to run again: each step
# checks first and returns quickly when its result is already there.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="$root/third_party"
mkdir -p "$deps"

juce_version="9.0.4+ds-1"
juce_debs=(
    "juce-modules-source_${juce_version}_amd64.deb 98fdae43ed32890ac381329b55b6e9f5bf5dbf72facd6c1c8ae4b40f8b67334d"
    "juce-modules-source-data_${juce_version}_all.deb 414b839f43f9f8ac5c373c5b626580abebf92d482daa25e5654403e544b07373"
)
inter_package="@expo-google-fonts/inter@0.4.2"
inter_tarball="expo-google-fonts-inter-0.4.2.tgz"
inter_tarball_sha256="b5c1e5878c07a5637169da9f7b1f370c69709f1f8de55998e2522f7aa9dfe2a9"
inter_files=(
    "400Regular/Inter_400Regular.ttf Inter-Regular.ttf a414b48aa577ef2c62ebb135341ddeef33ee26a4f5dc9f787f93c1aab08ebb50"
    "500Medium/Inter_500Medium.ttf Inter-Medium.ttf f1738576525e86db1d5cf63a6c1b56e0a7e2a2898b499ac93db95f2e7a9f9cd5"
    "600SemiBold/Inter_600SemiBold.ttf Inter-SemiBold.ttf f30e9d2574c3bec5144347ff965f9841c8f06857f0b7383000f8c9489a161841"
    "LICENSE_FONT LICENSE.txt 5b9321a4298cfeb6b34354164a1c3afc3db114569984c502b9b35d988fd58c57"
)

packages=(
    build-essential cmake ninja-build ccache pkg-config git ca-certificates
    clang-14 libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxcomposite-dev
    libxrender-dev libxi-dev libasound2-dev libfreetype-dev libfontconfig1-dev
    libpng-dev libjpeg-dev libwebp-dev zlib1g-dev
    xvfb xauth openbox x11-utils fonts-dejavu-core
    libjack-jackd2-dev jackd2 lilv-utils wmctrl
    dpkg-dev lintian
)

say() { printf 'setup: %s\n' "$*"; }

check_sha256() {
    local file="$1" expected="$2"
    local actual
    actual="$(sha256sum "$file" | cut -d' ' -f1)"
    if [[ "$actual" != "$expected" ]]; then
        echo "setup: checksum mismatch for $(basename "$file"): expected $expected, got $actual" >&2
        return 1
    fi
}

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    # npm may come with a Node.js that was not installed from Debian; only ask Debian when absent.
    command -v npm >/dev/null || missing+=(npm)
    [[ ${#missing[@]} -eq 0 ]] && return
    say "installing ${missing[*]}"
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The Debian mirror this machine already uses, read from its own apt configuration.
debian_mirror() {
    local uri
    uri="$(apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' 2>/dev/null \
           | grep -v -- '-security' | grep -i debian | head -n1 || true)"
    if [[ -z "$uri" ]]; then
        # Package lists not downloaded yet: read the configured sources (deb822 "URIs:" or one-line "deb").
        uri="$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null \
               | sed -E 's/\[[^]]*\]//' | grep -E '^[[:space:]]*(URIs:|deb)[[:space:]]' | awk '{print $2}' \
               | grep -v -- '-security' | grep -i debian | head -n1 || true)"
    fi
    [[ -n "$uri" ]] || { echo "setup: no Debian mirror found in the apt configuration" >&2; return 1; }
    printf '%s\n' "${uri%/}"
}

fetch_juce() {
    local dest="$deps/juce"
    [[ -f "$dest/.complete-$juce_version" ]] && return
    say "fetching JUCE $juce_version"
    local work
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' RETURN
    mkdir -p "$work/lists/partial" "$work/cache/archives/partial"
    echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(debian_mirror) unstable main" > "$work/sources.list"
    local apt_opts=(-o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=-"
                    -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o "APT::Sandbox::User=root")
    apt-get "${apt_opts[@]}" update -qq
    (cd "$work" && apt-get "${apt_opts[@]}" download -qq \
        "juce-modules-source=$juce_version" "juce-modules-source-data=$juce_version")
    rm -rf "$dest"
    mkdir -p "$dest"
    for entry in "${juce_debs[@]}"; do
        read -r name sum <<<"$entry"
        check_sha256 "$work/$name" "$sum"
        dpkg-deb -x "$work/$name" "$dest/root"
    done
    ln -s root/usr/share/juce/modules "$dest/modules"
    ln -s "root/usr/lib/x86_64-linux-gnu/cmake/JUCE-9.0.4" "$dest/cmake"
    touch "$dest/.complete-$juce_version"
}

fetch_fonts() {
    local dest="$deps/fonts"
    [[ -f "$dest/.complete" ]] && return
    say "fetching $inter_package"
    local work
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' RETURN
    (cd "$work" && npm pack --silent "$inter_package" >/dev/null)
    check_sha256 "$work/$inter_tarball" "$inter_tarball_sha256"
    tar -xzf "$work/$inter_tarball" -C "$work"
    rm -rf "$dest"
    mkdir -p "$dest"
    for entry in "${inter_files[@]}"; do
        read -r from to sum <<<"$entry"
        check_sha256 "$work/package/$from" "$sum"
        cp "$work/package/$from" "$dest/$to"
    done
    touch "$dest/.complete"
}

install_packages
fetch_juce
fetch_fonts
