#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "LockedString.h"
#include "MidiPedalRange.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

// Who is moving a parameter right now; lets the listener tell host automation from the plug-in's own moves.
struct ParameterChangeSource
{
    enum : int
    {
        host = 0,
        editor = 1,
        directMidi = 2
    };
};

class TreadmoorAudioProcessor : public juce::AudioProcessor,
                                private juce::Timer,
                                private juce::AudioProcessorValueTreeState::Listener
{
public:
    struct Preset
    {
        juce::String name;
        float heelDb = -96.0f;
        float toeDb = 0.0f;
        float curveTaper = -0.34f;
        float curveFocus = 0.34f;
        bool invert = false;
    };

    using MidiPedalRange = ::MidiPedalRange;
    using AtomicPedalRange = ::AtomicPedalRange;

    TreadmoorAudioProcessor();
    ~TreadmoorAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // The gain law: raw parameter values in, linear gain in [0, maximumGain] out. Pure.
    static float computePedalGain (float pedal, float invert, float heelDb, float toeDb, float taper, float focus) noexcept;

    // The one way the plug-in moves a parameter on someone's behalf: a complete host gesture, tagged with its source.
    void setParameterValueFromSource (juce::RangedAudioParameter* parameter, float value, int source);
    // The same move inside a gesture the caller has begun and will end: every value of a drag, a wheel
    // burst or a key press between one begin and one end.
    void setParameterValueInOpenGesture (juce::RangedAudioParameter* parameter, float value, int source);
    // A gesture the editor holds open from a press to its release, or over a burst of the wheel. The
    // plug-in's own moves of that parameter meanwhile (a MIDI pedal, a program) lie inside it: hosts expect
    // no second begin before the end, and JUCE's debug builds assert on one.
    void beginEditorGesture (juce::RangedAudioParameter& parameter);
    void endEditorGesture (juce::RangedAudioParameter& parameter);
    void setPedalFromEditor (float position);

    void setDirectMidiEnabled (bool enabled);
    void flushPendingMidiParameterUpdates();

    // Editor actions on Direct MIDI: the toggle, and the Learn button's done / cancel / learn / clear cycle.
    void toggleDirectMidi();
    void learnButtonClicked();
    void cancelMidiLearn() noexcept;
    void clearMidiAssignment();
    // Listens for a controller to assign, whether or not one is assigned: the Learn button's menu.
    void startMidiLearn();

    // Calibrating the assigned controller's range: the player rocks the pedal from heel to toe, and the
    // lowest and highest values seen become the range when the calibration is finished. With nothing
    // assigned yet, the first controller is learned and then swept.
    void startPedalCalibration();
    void finishPedalCalibration();
    void cancelPedalCalibration() noexcept;
    void resetMidiPedalRange() noexcept;
    // Nobody is left to see a learn or a calibration through: the window closed, Direct MIDI went off, or
    // a saved state replaced the assignment.
    void abandonMidiLearnAndCalibration() noexcept;

    // Texts the editor shows for Direct MIDI: "Direct MIDI: CC 11 (3-124)", and "Learn", "Cancel", "Clear"
    // or "Done".
    juce::String getDirectMidiToggleText() const;
    juce::String getLearnButtonText() const;

    bool restoreCurrentFactoryPresetRangeOnly();

    void migrateLegacyCurveStateIfNeeded (juce::ValueTree& state) const;
    void markStateAsCurrentCurveModel (juce::ValueTree& state) const;
    // Reads the saved assignment into the processor and normalises it in the tree; returns whether it is on.
    bool restoreDirectMidiState (juce::ValueTree& state);
    void applyRestoredDirectMidiSwitch (bool on);
    void writeDirectMidiState (juce::ValueTree& state) const;

    static constexpr float minimumLevelDb = -96.0f;
    static constexpr float maximumLevelDb = 12.0f;
    static constexpr float maximumGain = 3.981072f;
    static constexpr int hostControlHoldMs = 750;
    static constexpr int restoreHoldoffMs = 1000;
    static constexpr int flushIntervalMs = 16;
    static constexpr double gainRampSeconds = 0.02;
    static constexpr int sweepTooShortNoticeMs = 3000;

    juce::AudioProcessorValueTreeState parameters;
    std::vector<Preset> factoryPresets;
    // Program bookkeeping is read by the editor's timer and by the parameter listener, which runs on
    // whatever thread moved a parameter, while the host may apply programs or state on its own threads.
    std::atomic<int> currentProgram { 0 };
    std::atomic<int> lastSelectedFactoryPreset { 0 };
    LockedString userPresetName;
    std::atomic<bool> isApplyingPreset { false };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> gainSmoother;
    std::atomic<bool> hasPendingMidiPedal { false };
    std::atomic<float> pendingMidiPedal { 1.0f };
    std::atomic<bool> midiLearnActive { false };
    std::atomic<bool> midiLearnCaptured { false };
    std::atomic<int> learnedMidiChannel { 0 };
    std::atomic<int> learnedMidiCc { -1 };
    std::atomic<bool> directMidiEnabled { false };
    std::atomic<int> midiChannel { 0 };
    std::atomic<int> midiCc { -1 };
    AtomicPedalRange midiPedalRange {};
    std::atomic<bool> midiCalibrationActive { false };
    AtomicPedalRange midiCalibrationSweep { MidiPedalRange::nothingSeen() };
    // Until when the toggle says that a sweep was too short to become the range.
    std::atomic<juce::int64> sweepTooShortUntilMs { 0 };
    std::atomic<int> parameterChangeSource { ParameterChangeSource::host };
    std::atomic<juce::int64> hostControlHoldoffUntilMs { 0 };
    std::atomic<juce::int64> hostControlActiveUntilMs { 0 };

private:
    void timerCallback() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // Direct MIDI as the audio thread sees it, read once per block.
    struct DirectMidiSnapshot
    {
        bool enabled = false;
        int channel = 0;
        int controller = -1;
        bool scans = false;  // enabled, or a learn is listening
        bool calibrating = false;
        MidiPedalRange range;
    };

    DirectMidiSnapshot readDirectMidiSnapshot() const noexcept;
    // Records what the timer needs from one event; returns the controller value (0 to 127) when the event
    // is the assigned controller and so moves the pedal at its sample, otherwise -1.
    int scanDirectMidiEvent (const juce::MidiMessageMetadata& event, const DirectMidiSnapshot& snapshot) noexcept;
    void captureController (int channel, int number) noexcept;
    void recordPendingPedal (int value, MidiPedalRange range) noexcept;
    void recordSweptValue (int value) noexcept;
    void fillControllerPedalPositions (MidiPedalRange range) noexcept;

    static float normalisedValueToWrite (const juce::RangedAudioParameter& parameter, float value) noexcept;

    void followPedalParameterWhenMovedElsewhere() noexcept;
    float computeGainFromParameters() noexcept;
    void applyGain (juce::AudioBuffer<float>& buffer, int start, int end) noexcept;
    void notifyProgramChanged();
    int resolveRestoredProgram (int candidate) const;

    // Raw values read by the audio thread once per block.
    std::atomic<float>* pedalValue = nullptr;
    std::atomic<float>* invertValue = nullptr;
    std::atomic<float>* heelDbValue = nullptr;
    std::atomic<float>* toeDbValue = nullptr;
    std::atomic<float>* curveTaperValue = nullptr;
    std::atomic<float>* curveFocusValue = nullptr;

    // The last evaluation of the gain law, keyed by the bit patterns of its six inputs (bits, because NaN
    // never equals itself): most blocks move none of them, and the curve's bisection is most of a block's
    // fixed cost. Audio thread, and prepareToPlay, which never runs beside it.
    std::array<std::uint32_t, 6> gainLawInputBits {};
    float gainLawResult = 0.0f;
    bool hasGainLawResult = false;

    // The pedal position each controller value stands for in a range, as the "pedal" parameter holds it
    // once set. Built for the full range at construction, then by the audio thread whenever the range it
    // reads differs, so a calibration costs the scan nothing per message.
    juce::RangedAudioParameter* pedalParameter = nullptr;
    std::array<float, 128> controllerPedalPositions {};
    MidiPedalRange controllerPedalPositionsRange;

    // Audio thread only: the position the last assigned controller gave the pedal. The audio path uses it
    // instead of the parameter until the timer has set the parameter to it, or until the host, the editor
    // or a restored state moves the pedal (pedalMovedOutsideDirectMidi), which takes the pedal back.
    float midiPedal = 0.0f;
    bool midiPedalInForce = false;
    std::atomic<bool> pedalMovedOutsideDirectMidi { false };

    // Which parameters, by index, the editor holds a gesture open on. A program or state may be applied
    // on a host's thread while the editor works on the message thread.
    std::array<std::atomic<bool>, 8> editorGestureOpen {};
    std::atomic<bool>* editorGestureFlag (const juce::RangedAudioParameter& parameter) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TreadmoorAudioProcessor)
};
