#!/usr/bin/env bash
# Set-up's choice of JUCE, run on canned apt-cache listings as a dry run (nothing is installed or
# downloaded): the pinned version from whichever suite still has it, else the fallback, said as such,
# but never while a suite that may have the pinned version could not be read; and set-up's refusal of
# a system it does not know, before it installs anything.
#
#     juce-choice.sh SETUP_SH
set -euo pipefail

setup="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
pinned="$(sed -n 's/^juce_version="\(.*\)"$/\1/p' "$setup")"
pinned_re="$(sed 's/[.+]/\\&/g' <<<"$pinned")"
failures=0

# Writes `apt-cache madison juce-modules-source juce-modules-source-data` for "suite:version" offers.
listing() {
    for package in juce-modules-source juce-modules-source-data; do
        for offer in "$@"; do
            printf '%s | %s | http://mirror.invalid/debian %s/main amd64 Packages\n' "$package" "${offer#*:}" "${offer%%:*}"
        done
    done
}

# expect NAME EXIT_CODE PATTERN [UNREAD_SUITE...] -- OFFERS...: the choice from those offers, with those
# suites' indexes unread, exits so and prints PATTERN.
expect() {
    local name="$1" code="$2" pattern="$3" unread=()
    shift 3
    while [[ "$1" != "--" ]]; do unread+=("$1"); shift; done
    shift
    listing "$@" > "$scratch/listing"
    local output actual=0
    output="$(bash "$setup" --choose-juce "$scratch/listing" "${unread[@]}" 2>&1)" || actual=$?
    if [[ "$actual" != "$code" ]] || ! grep -qE "$pattern" <<<"$output"; then
        printf 'FAIL %s: exit %s (expected %s), output:\n%s\nexpected to match: %s\n' "$name" "$actual" "$code" "$output" "$pattern"
        failures=$((failures + 1))
    else
        printf 'ok   %s: %s\n' "$name" "$output"
    fi
}

expect "pinned in unstable" 0 "^$pinned_re unstable the pinned version, checked by its SHA-256$" \
    -- "unstable:$pinned" "testing:9.0.2+ds-1" "stable:8.0.6+ds-2"
expect "pinned only in a release, with newer elsewhere" 0 "^$pinned_re stable the pinned version" \
    -- "unstable:9.1.0+ds-1" "testing:9.0.10+ds-1" "stable:$pinned"
expect "pinned gone: the newest 9.x" 0 "^9\.0\.10\+ds-1 testing the fallback: no suite has the pinned $pinned_re any more.*signed package indexes" \
    -- "unstable:10.0.0+ds-1" "testing:9.0.10+ds-1" "stable-backports:9.0.9+ds-2" "stable:8.0.6+ds-2"
expect "pinned gone: a revision of the pinned version" 0 "^${pinned_re%-*}-2 unstable the fallback" \
    -- "unstable:${pinned%-*}-2" "testing:9.0.2+ds-1"
expect "no JUCE 9 anywhere" 1 "no Debian suite .* offers JUCE $pinned_re or any JUCE 9\.x" \
    -- "stable:8.0.6+ds-2" "oldstable:7.0.5+ds-1"
expect "no JUCE at all" 1 "offers JUCE $pinned_re or any JUCE 9\.x" --
# A suite that could not be read (the network failed half-way, say) may still have the pinned version.
expect "pinned among the suites read, one unread" 0 "^$pinned_re stable the pinned version" unstable \
    -- "testing:9.0.2+ds-1" "stable:$pinned"
expect "pinned not among the suites read, two unread: no fallback" 1 \
    "JUCE $pinned_re is not in the suites read, and unstable testing could not be read: .* no fallback" unstable testing \
    -- "stable-backports:9.0.10+ds-1" "stable:8.0.6+ds-2"

# An unknown system: a clear message naming what it needs, and a failure before anything is installed.
printf 'ID=ubuntu\nVERSION_ID="24.04"\nPRETTY_NAME="Ubuntu 24.04 LTS"\n' > "$scratch/os-release"
output="$(TREADMOOR_OS_RELEASE="$scratch/os-release" bash "$setup" 2>&1)" && code=0 || code=$?
if [[ $code -eq 0 ]] || ! grep -q "this is Ubuntu 24.04 LTS; set-up knows Debian 13 (trixie) and Debian 12 (bookworm) only, and has installed nothing" <<<"$output" \
    || ! grep -q "needs, by their Debian 13 names: .*clang-19 libclang-rt-19-dev" <<<"$output" || grep -q "installing\|fetching\|JUCE .* from" <<<"$output"; then
    printf 'FAIL unknown release: exit %s, output:\n%s\n' "$code" "$output"
    failures=$((failures + 1))
else
    echo "ok   unknown release refused"
fi

[[ $failures -eq 0 ]]
