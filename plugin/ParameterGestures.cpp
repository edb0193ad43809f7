/*
 * Moves parameters on behalf of the host, the editor or Direct MIDI, tagging each write with its
 * source in an atomic that the listener reads during setValueNotifyingHost. set wraps the write in
 * its own begin and end gesture unless the editor's per-index flag shows a gesture already open.
 * begin and end flip that flag, so only the first begin and its matching end reach the host.
 * Parameters whose index lies outside the eight flags always get a gesture of their own.
 */
#include "ParameterGestures.h"

#include <algorithm>

void ParameterGestures::set (juce::RangedAudioParameter* parameter, float value, ParameterChangeSource changeSource)
{
    if (parameter == nullptr)
        return;

    auto* editorGesture = editorGestureFlag (*parameter);
    const auto insideEditorGesture = editorGesture != nullptr && editorGesture->load();

    if (! insideEditorGesture)
        parameter->beginChangeGesture();

    setWithinGesture (parameter, value, changeSource);

    if (! insideEditorGesture)
        parameter->endChangeGesture();
}

void ParameterGestures::setWithinGesture (juce::RangedAudioParameter* parameter, float value, ParameterChangeSource changeSource)
{
    if (parameter == nullptr)
        return;

    // The listener runs inside setValueNotifyingHost and reads the tag; restoring the previous one keeps
    // nested calls right.
    const auto previousSource = source.exchange (changeSource);
    parameter->setValueNotifyingHost (normalisedValueToWrite (*parameter, value));
    source.store (previousSource);
}

void ParameterGestures::begin (juce::RangedAudioParameter& parameter)
{
    // exchange returns the old flag, so only a closed-to-open change begins a gesture; a repeated
    // begin sends nothing.
    if (auto* flag = editorGestureFlag (parameter); flag == nullptr || ! flag->exchange (true))
        parameter.beginChangeGesture();
}

void ParameterGestures::end (juce::RangedAudioParameter& parameter)
{
    // Only an open-to-closed change ends the gesture, so an end without a begin sends nothing.
    if (auto* flag = editorGestureFlag (parameter); flag == nullptr || flag->exchange (false))
        parameter.endChangeGesture();
}

float ParameterGestures::normalisedValueToWrite (const juce::RangedAudioParameter& parameter, float value) noexcept
{
    return std::clamp (parameter.convertTo0to1 (value), 0.0f, 1.0f);
}

float ParameterGestures::valueHeldAfterWriting (const juce::RangedAudioParameter& parameter, float value) noexcept
{
    const auto held = parameter.convertFrom0to1 (normalisedValueToWrite (parameter, value));
    // This mirrors the tree deriving its raw value from the parameter's normalised value rather
    // than from the plain value written.
    return parameter.convertFrom0to1 (parameter.convertTo0to1 (held));
}

std::atomic<bool>* ParameterGestures::editorGestureFlag (const juce::RangedAudioParameter& parameter) noexcept
{
    const auto index = parameter.getParameterIndex();
    // A parameter with a negative index, or one of eight or more, gets nullptr and so is never
    // taken as inside an editor gesture.
    return juce::isPositiveAndBelow (index, (int) editorGestureOpen.size()) ? &editorGestureOpen[(size_t) index] : nullptr;
}
