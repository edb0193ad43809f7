#!/usr/bin/env bash
# Installs everything the build and tests need on Debian 13 or Debian 12, then fetches JUCE and the
# Inter fonts into third_party/ (git-ignored). Safe to run again: each step checks first and returns
# quickly when its result is already there.
#
# JUCE comes from Debian's juce-modules-source. The pinned version below, checked by its SHA-256,
# makes every build the same. Debian's unstable keeps only its newest upload, so the pinned version
# is looked for in every suite that may still carry it (juce_suites). When none has it any more, the
# fallback rule applies: the newest JUCE 9 that any of those suites offers. JUCE 8 lacks the
# juce_audio_processors_headless module the project is built on, so Debian 13's 8.0.6 is no fallback.
# A fallback has no pinned checksum: apt checks it against Debian's signed package indexes instead.
# It is taken only when every suite could be read: one that could not may still have the pinned version.
#
# The fonts come from npm, which keeps every published version: the pinned one stays obtainable.
#
#   bash scripts/setup.sh                         installs and fetches what is missing
#   bash scripts/setup.sh --choose-juce LISTING [UNREAD_SUITE...]
#                                                 prints the JUCE that set-up would take from LISTING
#                                                 (apt-cache madison output), with those suites unread,
#                                                 and why; a dry run that installs and downloads nothing
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="$root/third_party"

juce_version="9.0.4+ds-1"
juce_debs=(
    "juce-modules-source_${juce_version}_amd64.deb 98fdae43ed32890ac381329b55b6e9f5bf5dbf72facd6c1c8ae4b40f8b67334d"
    "juce-modules-source-data_${juce_version}_all.deb 414b839f43f9f8ac5c373c5b626580abebf92d482daa25e5654403e544b07373"
)
juce_fallback_major=9
juce_suites=(unstable testing stable-backports stable oldstable)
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
    libgtest-dev libgmock-dev libbenchmark-dev
    libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxcomposite-dev
    libxrender-dev libxi-dev libasound2-dev libfreetype-dev libfontconfig1-dev
    libpng-dev libjpeg-dev libwebp-dev zlib1g-dev
    xvfb xauth openbox x11-utils fonts-dejavu-core
    libjack-jackd2-dev jackd2 lilv-utils wmctrl
    dpkg-dev lintian
)

say() { printf 'setup: %s\n' "$*"; }
fail() { printf 'setup: %s\n' "$*" >&2; exit 1; }

# What differs between the releases: the clang (with its sanitizer and fuzzer runtimes) that the
# release ships, and JACK's example clients (jack_wait and the others the tests use), which Debian 13
# moved out of jackd2.
release_packages() {
    local os_release="${TREADMOOR_OS_RELEASE:-/etc/os-release}"
    local ID="" VERSION_ID="" PRETTY_NAME=""
    # shellcheck disable=SC1090
    [[ -r "$os_release" ]] && . "$os_release"
    case "$ID:$VERSION_ID" in
        debian:13) echo clang-19 libclang-rt-19-dev jack-example-tools ;;
        debian:12) echo clang-14 libclang-rt-14-dev ;;
        *)
            printf 'setup: this is %s; set-up knows Debian 13 (trixie) and Debian 12 (bookworm) only, and has installed nothing.\n' \
                "${PRETTY_NAME:-an unknown system (no $os_release)}" >&2
            printf 'setup: Treadmoor needs, by their Debian 13 names: %s clang-19 libclang-rt-19-dev jack-example-tools npm\n' \
                "${packages[*]}" >&2
            printf 'setup: with those installed (or -DTREADMOOR_SANITIZER_TESTS=OFF at configure time in place of clang), put the module sources of JUCE %s (Debian'"'"'s juce-modules-source) in third_party/juce and the Inter fonts in third_party/fonts as this script does.\n' \
                "$juce_version" >&2
            return 1 ;;
    esac
}

check_sha256() {
    local file="$1" expected="$2"
    local actual
    actual="$(sha256sum "$file" | cut -d' ' -f1)"
    if [[ "$actual" != "$expected" ]]; then
        echo "setup: checksum mismatch for $(basename "$file"): expected $expected, got $actual; not using it" >&2
        return 1
    fi
}

install_packages() {
    local missing=()
    for p in "${packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    # npm may come with a Node.js that was not installed from Debian; only ask Debian when absent.
    command -v npm >/dev/null || missing+=(npm)
    [[ ${#missing[@]} -eq 0 ]] && return
    say "installing ${missing[*]}"
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq || fail "could not fetch the package lists of this machine's apt sources (is the network up?)"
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

# Reads `apt-cache madison juce-modules-source` on stdin and prints the JUCE to use as
# "<version> <suite> <why>": the pinned version wherever it is, otherwise the fallback rule's choice.
# The arguments name the suites whose indexes could not be read.
choose_juce() {
    local unread=("$@") offers version suite best="" best_suite=""
    offers="$(awk -F'|' '$1 ~ /^ *juce-modules-source *$/ { gsub(/ /, "", $2); split($3, where, " "); split(where[2], s, "/"); print $2, s[1] }')"
    while read -r version suite; do
        if [[ "$version" == "$juce_version" ]]; then
            echo "$version $suite the pinned version, checked by its SHA-256"
            return
        fi
    done <<<"$offers"
    if [[ ${#unread[@]} -gt 0 ]]; then
        echo "setup: JUCE $juce_version is not in the suites read, and ${unread[*]} could not be read: one of them may still have it, so set-up takes no fallback (is the network up? then run set-up again)" >&2
        return 1
    fi
    while read -r version suite; do
        [[ "$version" == "$juce_fallback_major".* ]] || continue
        if [[ -z "$best" ]] || dpkg --compare-versions "$version" gt "$best"; then
            best="$version" best_suite="$suite"
        fi
    done <<<"$offers"
    if [[ -z "$best" ]]; then
        echo "setup: no Debian suite (${juce_suites[*]}) offers JUCE $juce_version or any JUCE $juce_fallback_major.x" >&2
        return 1
    fi
    echo "$best $best_suite the fallback: no suite has the pinned $juce_version any more, and this is the newest JUCE $juce_fallback_major that one offers, checked by Debian's signed package indexes"
}

# Downloads and unpacks in a folder beside their destination, so that moving the finished result into
# place is one rename; what an interrupted set-up left behind is removed on the next run.
scratch_dir() {
    mkdir -p "$deps"
    mktemp -d "$deps/.partial-XXXXXX"
}

juce_dir_version() {
    local marker
    for marker in "$deps/juce"/.complete-*; do
        [[ -e "$marker" ]] && { echo "${marker##*/.complete-}"; return; }
    done
    return 0
}

# Downloads the chosen JUCE and unpacks it beside third_party/juce, which it replaces in one rename
# once complete: an interrupted set-up leaves no marker, and the next run fetches JUCE again.
fetch_juce() {
    local present
    present="$(juce_dir_version)"
    if [[ -n "$present" ]]; then
        if [[ "$present" == "$juce_version" ]]; then
            say "JUCE $present: the pinned version, fetched earlier"
        else
            say "JUCE $present: the fallback, fetched earlier when no suite had the pinned $juce_version (delete third_party/juce to look again)"
        fi
        return
    fi
    local mirror
    mirror="$(debian_mirror)"
    local work
    work="$(scratch_dir)"
    mkdir -p "$work/lists/partial" "$work/cache/archives/partial"
    for suite in "${juce_suites[@]}"; do
        echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main"
    done > "$work/sources.list"
    local apt_opts=(-o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=-"
                    -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o "Dir::State::status=/dev/null"
                    -o "APT::Sandbox::User=root")
    say "looking for JUCE $juce_version in ${juce_suites[*]} at $mirror"
    apt-get "${apt_opts[@]}" update -qq >"$work/update.log" 2>&1 || true
    # A suite apt could not read (no network, or an index it refuses, such as an expired one) is left
    # out, and named; with none read there is nothing to choose from.
    local read_suites=() unread_suites=()
    for suite in "${juce_suites[@]}"; do
        if compgen -G "$work/lists/*_dists_${suite}_*Release" >/dev/null; then
            read_suites+=("$suite")
        else
            unread_suites+=("$suite")
        fi
    done
    if [[ ${#unread_suites[@]} -gt 0 ]]; then
        sed 's/^/setup: apt: /' "$work/update.log" >&2
        [[ ${#read_suites[@]} -gt 0 ]] \
            || fail "could not fetch Debian's package indexes for ${unread_suites[*]} from $mirror (is the network up?)"
        say "could not read the package indexes of ${unread_suites[*]} from $mirror; choosing from ${read_suites[*]}"
    fi
    local choice version suite why
    choice="$(apt-cache "${apt_opts[@]}" madison juce-modules-source | choose_juce "${unread_suites[@]}")" || exit 1
    read -r version suite why <<<"$choice"
    say "JUCE $version from $suite: $why"
    (cd "$work" && apt-get "${apt_opts[@]}" download -qq \
        "juce-modules-source=$version" "juce-modules-source-data=$version") \
        || fail "could not download JUCE $version (juce-modules-source, juce-modules-source-data) from $mirror"
    if [[ "$version" == "$juce_version" ]]; then
        for entry in "${juce_debs[@]}"; do
            read -r name sum <<<"$entry"
            check_sha256 "$work/$name" "$sum" || exit 1
        done
    fi
    local unpacked="$work/juce"
    mkdir -p "$unpacked"
    for deb in "$work"/juce-modules-source*_"$version"_*.deb; do
        dpkg-deb -x "$deb" "$unpacked/root"
    done
    local cmake_dir
    cmake_dir="$(cd "$unpacked" && echo root/usr/lib/*/cmake/JUCE-*)"
    [[ -f "$unpacked/$cmake_dir/JUCEUtils.cmake" ]] || fail "JUCE $version has no CMake support in $cmake_dir"
    ln -s root/usr/share/juce/modules "$unpacked/modules"
    ln -s "$cmake_dir" "$unpacked/cmake"
    touch "$unpacked/.complete-$version"
    rm -rf "$deps/juce"
    mv "$unpacked" "$deps/juce"
}

fetch_fonts() {
    local dest="$deps/fonts"
    [[ -f "$dest/.complete" ]] && return
    say "fetching $inter_package"
    local work
    work="$(scratch_dir)"
    (cd "$work" && npm pack --silent "$inter_package" >/dev/null) || fail "could not fetch $inter_package from npm"
    check_sha256 "$work/$inter_tarball" "$inter_tarball_sha256" || exit 1
    tar -xzf "$work/$inter_tarball" -C "$work"
    mkdir -p "$work/fonts"
    for entry in "${inter_files[@]}"; do
        read -r from to sum <<<"$entry"
        check_sha256 "$work/package/$from" "$sum" || exit 1
        cp "$work/package/$from" "$work/fonts/$to"
    done
    touch "$work/fonts/.complete"
    rm -rf "$dest"
    mv "$work/fonts" "$dest"
}

if [[ "${1:-}" == "--choose-juce" ]]; then
    [[ $# -ge 2 && -r "$2" ]] || fail "usage: setup.sh --choose-juce LISTING [UNREAD_SUITE...] (LISTING: apt-cache madison output)"
    choose_juce "${@:3}" <"$2"
    exit
fi

release="$(release_packages)" || exit 1
rm -rf "$deps"/.partial-*
trap 'rm -rf "$deps"/.partial-*' EXIT
read -ra release_specific <<<"$release"
install_packages "${release_specific[@]}"
fetch_juce
fetch_fonts
