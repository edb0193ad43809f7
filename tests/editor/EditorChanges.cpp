/*
 * Fills a table of named changes in the constructor, each a lambda that reaches the processor or
 * editor by one path (a parameter set as the host sets it, the gesture object, a mouse sequence, a
 * key press on the window's peer, a size or visibility change) and returns a description of what
 * it did. makeOne() picks among them with the seeded generator, so a seed repeats the same choices
 * as long as the same calls are made. The lambdas share the helpers below and the list of saved
 * states, which grows over a run so that a later restore can return to any earlier save.
 */
#include "EditorChanges.h"

#include "MouseSequence.h"
#include "ParameterIDs.h"

#include <stdexcept>

EditorChanges::EditorChanges (TreadmoorAudioProcessor& p, TreadmoorAudioProcessorEditor& e, juce::int64 seed)
    : processor (p), editor (e), random (seed)
{
    // Reports the size read back from the editor after the call, not the numbers that were asked
    // for.
    const auto windowSize = [this] (int width, int height)
    {
        editor.setSize (width, height);
        return "resized to " + juce::String (editor.getWidth()) + " x " + juce::String (editor.getHeight());
    };

    changes = {
        { "host automation", [this]
          {
              // The pedal is listed twice, so it is chosen in 2 draws out of 7 and each other
              // parameter in 1 out of 7.
              static const char* const ids[] { ParameterIDs::pedal, ParameterIDs::pedal, ParameterIDs::heelDb, ParameterIDs::toeDb, ParameterIDs::curveTaper, ParameterIDs::curveFocus, ParameterIDs::invert };
              return hostSets (ids[random.nextInt ((int) std::size (ids))], unit());
          } },
        { "pedal nudge", [this]
          {
              // Automation moves the pedal a little on every tick, and only a part of the dial is repainted.
              const auto* pedal = processor.getValueTreeState().getRawParameterValue (ParameterIDs::pedal);
              // A step of 0.001 to 0.051 in either direction; nextFloat() gives 0 up to but not
              // including 1.
              const auto step = (random.nextBool() ? 1.0f : -1.0f) * (0.001f + 0.05f * unit());
              // Clamped to the parameter's normalised range, so a pedal at 0.98 nudged up by 0.05
              // lands on 1.0.
              return hostSets (ParameterIDs::pedal, juce::jlimit (0.0f, 1.0f, pedal->load() + step));
          } },
        { "pedal drag", [this] { return drag ("pedalDisplay"); } },
        { "curve drag", [this] { return drag ("curveDisplay"); } },
        { "level drag", [this] { return drag ("levelRangeDisplay"); } },
        { "curve hover", [this]
          {
              auto& curve = child ("curveDisplay");

              // A curve the layout hides gets no mouse events at all.
              if (! curve.isVisible())
                  return juce::String ("curve hidden, no hover");

              MouseSequence mouse (curve);

              // One hover in four is an exit instead, at a point just outside the component's
              // top-left corner.
              if (random.nextInt (4) == 0)
              {
                  mouse.exit ({ -1.0f, -1.0f });
                  return juce::String ("mouse left the curve");
              }

              const auto at = somewhereIn (curve);
              mouse.move (at);
              return "mouse moved over the curve to " + at.toString();
          } },
        { "Direct MIDI move", [this]
          {
              const auto value = unit();
              // Set through the processor's gesture object and tagged as Direct MIDI, not through
              // hostSets(), so the change carries a source other than the host.
              processor.getGestures().set (processor.getValueTreeState().getParameter (ParameterIDs::pedal), value,
                                                     ParameterChangeSource::directMidi);
              return "Direct MIDI moved the pedal to " + juce::String (value);
          } },
        { "preset from the selector", [this]
          {
              auto& selector = dynamic_cast<juce::ComboBox&> (child ("hostedPresetSelector"));
              // An ID from 1 to the number of items; the synchronous notification runs the
              // selector's listener before this lambda returns.
              const auto id = 1 + random.nextInt (selector.getNumItems());
              selector.setSelectedId (id, juce::sendNotificationSync);
              return "preset " + juce::String (id) + " chosen in the selector";
          } },
        { "preset from the host", [this]
          {
              // An index from 0 to one less than the number of factory presets.
              const auto index = random.nextInt (processor.getPrograms().getNumFactoryPresets());
              processor.setCurrentProgram (index);
              return "host chose program " + juce::String (index);
          } },
        { "state restore", [this]
          {
              // The first call always saves, since there is nothing to restore yet; after that,
              // half the calls save and half restore a saved state chosen at random, possibly the
              // latest one.
              if (savedStates.empty() || random.nextBool())
              {
                  savedStates.emplace_back();
                  processor.getStateInformation (savedStates.back());
                  return juce::String ("state saved");
              }

              // Saved states are kept for the object's whole life, so a restore can jump back many
              // changes.
              const auto& state = savedStates[(size_t) random.nextInt ((int) savedStates.size())];
              processor.setStateInformation (state.getData(), (int) state.getSize());
              return juce::String ("state restored");
          } },
        { "help overlay", [this]
          {
              editor.setHelpOpen (! editor.isHelpOpen());
              return juce::String (editor.isHelpOpen() ? "help opened" : "help closed");
          } },
        { "Host Control", [this]
          {
              // Lit by host automation; its hold running out is the same as the time being past it (a host
              // move long enough ago), which a restore's hold-off leaves as it is.
              if (random.nextBool())
                  return hostSets (ParameterIDs::pedal, unit());

              // Recording the move holdMs plus one millisecond before now puts the end of its hold
              // one millisecond in the past.
              const auto ranOut = juce::Time::currentTimeMillis() - 1;
              processor.getHostControl().noteMove (ParameterChangeSource::host, ranOut - HostControlIndicator::holdMs);
              return juce::String ("Host Control hold ran out");
          } },
        { "resize", [this, windowSize]
          {
              // The four reference sizes of the layout tests, plus the widest and shortest corner,
              // 1100 x 360.
              static const juce::Point<int> sizes[] { { 760, 480 }, { 570, 360 }, { 1100, 720 }, { 570, 720 }, { 1100, 360 } };

              if (random.nextBool())
              {
                  const auto size = sizes[random.nextInt ((int) std::size (sizes))];
                  return windowSize (size.x, size.y);
              }

              // A width from 570 to 1100 and a height from 360 to 720, since nextInt (531) gives 0
              // to 530 and nextInt (361) gives 0 to 360.
              return windowSize (570 + random.nextInt (531), 360 + random.nextInt (361));
          } },
        { "focus", [this]
          {
              // Tab and Shift+Tab as the window receives them, or a control given the keyboard as a click
              // gives it. JUCE moves the focus only in a window that has the keyboard.
              auto* peer = editor.getPeer();

              // Without a peer, the window is not on the desktop and has no keyboard, so only the
              // direct grab below is tried.
              if (peer != nullptr && random.nextBool())
              {
                  const auto backwards = random.nextBool();
                  peer->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey, backwards ? juce::ModifierKeys::shiftModifier
                                                                                           : juce::ModifierKeys(), 0));
                  return juce::String (backwards ? "Shift+Tab" : "Tab");
              }

              // The traverser lists the editor's components that can take keyboard focus.
              const auto controls = juce::KeyboardFocusTraverser().getAllComponents (&editor);

              if (controls.empty())
                  return juce::String ("nothing to focus");

              auto* control = controls[(size_t) random.nextInt ((int) controls.size())];
              control->grabKeyboardFocus();
              // A control without a component ID is named by its title.
              return "focus given to " + (control->getComponentID().isNotEmpty() ? control->getComponentID() : control->getTitle());
          } },
        { "hide and show", [this]
          {
              editor.setVisible (! editor.isVisible());
              return juce::String (editor.isVisible() ? "window shown" : "window hidden");
          } },
    };
}

juce::StringArray EditorChanges::kinds() const
{
    juce::StringArray names;

    for (const auto& change : changes)
        names.add (change.name);

    return names;
}

juce::String EditorChanges::makeOne()
{
    // Every kind is equally likely, whatever its position in the table.
    const auto& change = changes[(size_t) random.nextInt ((int) changes.size())];
    return juce::String (change.name) + ": " + change.make();
}

void EditorChanges::pinHostControlHold()
{
    const auto now = juce::Time::currentTimeMillis();

    // Only a hold that is lit now is extended, to one hour (3,600,000 ms) from now; an indicator
    // already out is left out.
    if (processor.getHostControl().getLitUntil() > now)
        processor.getHostControl().noteMove (ParameterChangeSource::host, now + 3'600'000 - HostControlIndicator::holdMs);
}

juce::Component& EditorChanges::child (const char* id) const
{
    if (auto* found = editor.findChildWithID (id))
        return *found;

    // Throws instead of returning null, so a missing child fails the test with its ID rather than
    // crashing.
    throw std::invalid_argument (std::string ("the editor has no child ") + id);
}

juce::Point<float> EditorChanges::somewhereIn (const juce::Component& component)
{
    // Both coordinates fall from 0 up to, but not including, the component's width and height.
    return { unit() * (float) component.getWidth(), unit() * (float) component.getHeight() };
}

juce::String EditorChanges::hostSets (const char* id, float normalised)
{
    // setValueNotifyingHost() sends the value to the parameter's listeners as host automation
    // would.
    if (auto* parameter = processor.getValueTreeState().getParameter (id))
        parameter->setValueNotifyingHost (normalised);

    return juce::String ("host set ") + id + " to " + juce::String (normalised);
}

// A press somewhere in the view, a few drags and usually a release: a drag left open is what a lost
// release leaves behind, and the view must show its held state as faithfully as any other.
juce::String EditorChanges::drag (const char* id)
{
    auto& view = child (id);

    if (! view.isVisible())
        return juce::String (id) + " hidden, not dragged";

    MouseSequence mouse (view);
    auto at = somewhereIn (view);
    mouse.press (at);

    // From zero to three drag steps, each to a new random point.
    for (int steps = random.nextInt (4); --steps >= 0;)
    {
        at = somewhereIn (view);
        mouse.drag (at);
    }

    // One drag in five ends with the button still held.
    if (random.nextInt (5) == 0)
        return juce::String (id) + " pressed and dragged, not released";

    // The release comes at the last point dragged to, or at the press point when there were no
    // steps.
    mouse.release (at);
    return juce::String (id) + " dragged to " + at.toString();
}
