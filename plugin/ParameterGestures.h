#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

// Who is moving a parameter right now; lets the listener tell host automation from the plug-in's own moves.
enum class ParameterChangeSource
{
    host,
    editor,
    directMidi
};

// The one way the plug-in moves a parameter on someone's behalf: host gestures tagged with their source.
class ParameterGestures
{
public:
    // A complete gesture: begin, the value, end; or only the value when the editor holds one open.
    void set (juce::RangedAudioParameter* parameter, float value, ParameterChangeSource source);
    // The same move inside a gesture the caller has begun and will end: every value of a drag, a wheel
    // burst or a key press between one begin and one end.
    void setWithinGesture (juce::RangedAudioParameter* parameter, float value, ParameterChangeSource source);

    // A gesture the editor holds open from a press to its release, or over a burst of the wheel. The
    // plug-in's own moves of that parameter meanwhile (a MIDI pedal, a program) lie inside it: hosts expect
    // no second begin before the end, and JUCE's debug builds assert on one.
    void begin (juce::RangedAudioParameter& parameter);
    void end (juce::RangedAudioParameter& parameter);

    // The source of the move being made; read by the parameter listener, which runs inside it.
    ParameterChangeSource currentSource() const noexcept { return source.load(); }

    // The normalised value a plain value is written as: clamped, so that the host never sees one outside 0..1.
    static float normalisedValueToWrite (const juce::RangedAudioParameter& parameter, float value) noexcept;
    // What the parameter tree's raw value holds once a plain value is written: the write's normalised value,
    // the parameter's own value made from it (setValue), and the raw value the tree derives from that.
    static float valueHeldAfterWriting (const juce::RangedAudioParameter& parameter, float value) noexcept;

private:
    std::atomic<bool>* editorGestureFlag (const juce::RangedAudioParameter& parameter) noexcept;

    std::atomic<ParameterChangeSource> source { ParameterChangeSource::host };

    // Which parameters, by index, the editor holds a gesture open on. A program or state may be applied
    // on a host's thread while the editor works on the message thread.
    std::array<std::atomic<bool>, 8> editorGestureOpen {};
};
