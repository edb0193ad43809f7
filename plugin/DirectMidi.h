#pragma once

#include "MidiPedalRange.h"
#include "ParameterGestures.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>

// Direct MIDI: a learned MIDI controller moves the pedal. The audio thread scans each block's controllers
// and moves the sound at their samples; the message thread's timer hands what it saw over to the "pedal"
// parameter as host gestures, and completes a learn. Calibration finds the range a player's pedal really
// sends. Program Change can select presets (Programs applies them). The assignment, its range and that
// option are saved in the state's DIRECT_MIDI record.
class DirectMidi
{
public:
    DirectMidi (juce::AudioProcessorValueTreeState& parameters, ParameterGestures& gestures);

    //==============================================================================
    // Direct MIDI as the audio thread sees it, read once per block.
    struct Snapshot
    {
        bool enabled = false;
        int channel = 0;
        int controller = -1;
        bool scans = false;  // enabled, or a learn is listening
        bool calibrating = false;
        bool programChanges = false;  // enabled, Program Change selects presets, and not calibrating
        MidiPedalRange range;
    };

    Snapshot snapshot() const noexcept;

    // Records what the timer needs from one event; returns the controller value (0 to 127) when the event
    // is the assigned controller and so moves the pedal at its sample, otherwise -1.
    int scan (const juce::MidiMessageMetadata& event, const Snapshot& snapshot) noexcept;
    // The program number (0 to 127) of a Program Change that selects a preset: on the assigned channel,
    // or on any channel when none is assigned. Otherwise -1.
    static int programChangeOf (const juce::MidiMessageMetadata& event, const Snapshot& snapshot) noexcept;

    // Rebuilds the table of positions when the snapshot's range is not the one it was built for.
    void preparePositions (const Snapshot& snapshot) noexcept
    {
        if (snapshot.range != positionsRange)
            fillPositions (snapshot.range);
    }

    // The pedal position a controller value stands for, as the "pedal" parameter holds it once set.
    float positionOf (int value) const noexcept { return positions[(size_t) value]; }

    // The audio path's pedal: the position the last assigned controller gave it, until the parameter has
    // arrived there or somebody else moved the pedal; the parameter's value otherwise.
    float pedalFor (const std::atomic<float>& parameterValue) const noexcept
    {
        return holdsPedal ? heldPedal : parameterValue.load (std::memory_order_relaxed);
    }
    void holdPedalAt (int value) noexcept
    {
        heldPedal = positionOf (value);
        holdsPedal = true;
    }
    // Once per block, before the pedal is read: lets go of the pedal when it was moved elsewhere or the
    // parameter has arrived at the held position.
    void followPedalParameter (const std::atomic<float>& parameterValue) noexcept
    {
        // Loaded before it is exchanged: a block in which nobody moved the pedal pays no atomic write.
        if (pedalMovedOutside.load (std::memory_order_relaxed) && pedalMovedOutside.exchange (false, std::memory_order_acquire))
            holdsPedal = false;
        else if (holdsPedal && std::bit_cast<std::uint32_t> (parameterValue.load (std::memory_order_relaxed)) == std::bit_cast<std::uint32_t> (heldPedal))
            holdsPedal = false;  // the timer has set the parameter to the controller's position: nothing moves from here on
    }

    //==============================================================================
    // Message thread: hands a learned controller and the last controller position to the parameters.
    void flush();

    // Any thread: the pedal was moved by anyone but Direct MIDI's own flush.
    void pedalMovedElsewhere() noexcept;
    // Any thread: the "directMidiEnable" parameter changed.
    void enabledChanged (bool enabled) noexcept;

    //==============================================================================
    // The switch, as the user or a learn turns it: a host gesture on "directMidiEnable".
    void setEnabled (bool enabled);
    void toggle();

    // Listens for a controller to assign, whether or not one is assigned.
    void learn();
    void cancelLearn() noexcept;
    void clear();

    // Calibrating the assigned controller's range: the player rocks the pedal from heel to toe, and the
    // lowest and highest values seen become the range when the calibration is finished. With nothing
    // assigned yet, the first controller is learned and then swept.
    void calibrate();
    void finishCalibration();
    void cancelCalibration() noexcept;
    void resetRange() noexcept;
    // Whether Program Change messages select presets while Direct MIDI is on.
    void setProgramChangeSelectsPresets (bool selects) noexcept;
    // Nobody is left to see a learn or a calibration through: the window closed, Direct MIDI went off, or
    // a saved state replaced the assignment.
    void abandon() noexcept;

    // Replaces the assignment; the switch and any learn or calibration are left as they are.
    void assign (int controller, int channel, MidiPedalRange range = {}) noexcept;

    //==============================================================================
    enum class Phase
    {
        idle,
        listening,            // a learn waits for a controller
        calibrating,          // the assigned controller is being swept
        listeningToCalibrate  // a calibration learns its controller first
    };

    // What the editor and the tests read.
    struct Status
    {
        Phase phase = Phase::idle;
        int controller = -1;  // -1: none assigned
        int channel = 0;      // 0: any channel
        MidiPedalRange range;
        bool enabled = false;
        bool sweepTooShort = false;  // a finished sweep was too short to become the range, a moment ago
        bool programChangeSelectsPresets = false;

        bool operator== (const Status&) const = default;
        bool isAssigned() const noexcept { return controller >= 0 && controller <= 127; }
        bool isListening() const noexcept { return phase == Phase::listening || phase == Phase::listeningToCalibrate; }
        bool isCalibrating() const noexcept { return phase == Phase::calibrating || phase == Phase::listeningToCalibrate; }
    };

    Status status() const;

    // What the audio thread has seen that the next flush hands over.
    struct Pending
    {
        bool learnedController = false;  // a learn caught a controller
        bool pedal = false;              // a controller moved the pedal
        float position = 0.0f;           // ... to here
    };

    Pending pending() const noexcept;

    //==============================================================================
    // Reads the saved assignment, from the DIRECT_MIDI record or the older root properties, and
    // normalises it in the tree; returns whether it is on.
    bool restore (juce::ValueTree& state);
    // Sets the switch to a restored state: the host hears of a change, the listener does not.
    void applyRestoredSwitch (bool on);
    // Writes the DIRECT_MIDI record.
    void write (juce::ValueTree& state) const;

    static constexpr int sweepTooShortNoticeMs = 3000;

private:
    void capture (int channel, int number) noexcept;
    void recordPendingPedal (int value, MidiPedalRange range) noexcept;
    void recordSweptValue (int value) noexcept;
    void fillPositions (MidiPedalRange range) noexcept;

    juce::AudioProcessorValueTreeState& parameters;
    ParameterGestures& gestures;
    juce::RangedAudioParameter& pedalParameter;

    std::atomic<bool> enabled { false };
    std::atomic<int> channel { 0 };
    std::atomic<int> controller { -1 };
    AtomicPedalRange range {};

    // A learn: the audio thread captures the first controller, the timer assigns it.
    std::atomic<bool> learnActive { false };
    std::atomic<bool> learnCaptured { false };
    std::atomic<int> learnedChannel { 0 };
    std::atomic<int> learnedController { -1 };

    // The last controller position, for the timer to set the parameter to.
    std::atomic<bool> hasPendingPedal { false };
    std::atomic<float> pendingPedal { 1.0f };

    std::atomic<bool> programChangeSelects { false };

    std::atomic<bool> calibrationActive { false };
    AtomicPedalRange calibrationSweep { MidiPedalRange::nothingSeen() };
    // Until when the toggle says that a sweep was too short to become the range.
    std::atomic<juce::int64> sweepTooShortUntilMs { 0 };

    // The pedal position each controller value stands for in a range, as the "pedal" parameter holds it
    // once set. Built for the full range at construction, then by the audio thread whenever the range it
    // reads differs, so a calibration costs the scan nothing per message.
    std::array<float, 128> positions {};
    MidiPedalRange positionsRange;

    // Audio thread only: the position the last assigned controller gave the pedal. The audio path uses it
    // instead of the parameter until the timer has set the parameter to it, or until the host, the editor
    // or a restored state moves the pedal (pedalMovedOutside), which takes the pedal back.
    float heldPedal = 0.0f;
    bool holdsPedal = false;
    std::atomic<bool> pedalMovedOutside { false };

    JUCE_DECLARE_NON_COPYABLE (DirectMidi)
};
