#pragma once

#include <atomic>
#include <cstdint>

// The controller values a player's pedal really sends at its heel and toe: the whole 0 to 127 until
// calibrated. Value v drives the pedal to (v - low) / (high - low), clamped to 0..1.
struct MidiPedalRange
{
    int low = 0;
    int high = 127;

    // A quarter of the controller's span: anything narrower is a pedal barely moved, not its travel.
    static constexpr int minimumSpan = 32;

    bool isFull() const noexcept { return low == 0 && high == 127; }
    bool isUsable() const noexcept { return 0 <= low && high <= 127 && high - low >= minimumSpan; }
    float positionOf (int value) const noexcept;
    // This range stretched to take in a value; a sweep starts from nothingSeen().
    MidiPedalRange including (int value) const noexcept;
    static constexpr MidiPedalRange nothingSeen() noexcept { return { 128, -1 }; }

    friend bool operator== (const MidiPedalRange&, const MidiPedalRange&) = default;
};

// A range shared with the audio thread, both ends packed into one 32-bit word: a reader never pairs a
// new low with an old high, and every compiler makes its operations single instructions (an atomic
// struct may become a call into libatomic, which clang's sanitizer builds do not link).
class AtomicPedalRange
{
public:
    AtomicPedalRange (MidiPedalRange initial = {}) noexcept : packed (pack (initial)) {}

    MidiPedalRange load (std::memory_order order = std::memory_order_seq_cst) const noexcept
    {
        return unpack (packed.load (order));
    }

    void store (MidiPedalRange range, std::memory_order order = std::memory_order_seq_cst) noexcept
    {
        packed.store (pack (range), order);
    }

    bool compare_exchange_weak (MidiPedalRange& expected, MidiPedalRange desired, std::memory_order order) noexcept
    {
        auto seen = pack (expected);
        const auto exchanged = packed.compare_exchange_weak (seen, pack (desired), order);
        expected = unpack (seen);
        return exchanged;
    }

private:
    // Each end as a 16-bit two's complement number, so that nothingSeen()'s -1 and 128 survive.
    static std::uint32_t pack (MidiPedalRange range) noexcept
    {
        return (std::uint32_t) (std::uint16_t) range.low | ((std::uint32_t) (std::uint16_t) range.high << 16);
    }

    static MidiPedalRange unpack (std::uint32_t word) noexcept
    {
        return { (std::int16_t) (word & 0xffffu), (std::int16_t) (word >> 16) };
    }

    std::atomic<std::uint32_t> packed;
    static_assert (std::atomic<std::uint32_t>::is_always_lock_free, "the audio thread reads the range without a lock");
};
