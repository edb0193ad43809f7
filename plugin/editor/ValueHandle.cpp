#include "ValueHandle.h"

#include "Palette.h"

#include <cmath>

namespace
{
// What a screen reader reads and sets: the plain value in the parameter's range, its text as the host
// shows it, and steps of one arrow key. Every write is one host gesture, as a key press is.
class AccessibleValue : public juce::AccessibilityValueInterface
{
public:
    explicit AccessibleValue (ValueHandle& h) : handle (h) {}

    bool isReadOnly() const override { return handle.getParameter() == nullptr; }
    double getCurrentValue() const override { return handle.getValue(); }
    juce::String getCurrentValueAsString() const override { return handle.getValueText(); }
    void setValue (double newValue) override { handle.setValueAsOneGesture ((float) newValue); }

    void setValueAsString (const juce::String& text) override
    {
        if (auto* parameter = handle.getParameter())
            setValue (parameter->convertFrom0to1 (parameter->getValueForText (text)));
    }

    AccessibleValueRange getRange() const override
    {
        auto* parameter = handle.getParameter();

        if (parameter == nullptr)
            return {};

        const auto& range = parameter->getNormalisableRange();
        const auto span = range.end - range.start;
        return { { range.start, range.end }, juce::jmax ((double) range.interval, (double) (span * ValueHandle::step)) };
    }

private:
    ValueHandle& handle;
};
} // namespace

ValueHandle::ValueHandle (juce::AudioProcessorValueTreeState& parameters, ParameterGestures& g, const juce::String& parameterID,
                          const juce::String& title, ParameterChangeSource changeSource)
    : gestures (g), parameter (parameters.getParameter (parameterID)), source (changeSource)
{
    reset = [this] { resetToDefault(); };
    setTitle (title);
    setWantsKeyboardFocus (true);
    // The view takes the mouse and says which value it meant; the handle only marks the place.
    setInterceptsMouseClicks (false, false);
}

ValueHandle::~ValueHandle()
{
    // Closed mid-gesture (the host shut the window): the host must not be left waiting for the end.
    endGesture();
}

float ValueHandle::getValue() const
{
    return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getValue()) : 0.0f;
}

juce::String ValueHandle::getValueText() const
{
    if (parameter == nullptr)
        return {};

    const auto text = parameter->getCurrentValueAsText();
    const auto unit = parameter->getLabel();
    return unit.isEmpty() ? text : text + " " + unit;
}

void ValueHandle::beginGesture()
{
    // A gesture still open (a wheel burst, or a press whose release never came) ends first, so every
    // begin the host sees has its end.
    endGesture();

    if (parameter == nullptr)
        return;

    gestures.begin (*parameter);
    gestureOpen = true;
}

void ValueHandle::setValue (float plainValue)
{
    if (parameter == nullptr || ! std::isfinite (plainValue))
        return;

    if (! gestureOpen)
        beginGesture();

    gestures.setWithinGesture (parameter, limit (plainValue), source);

    // A screen reader following this value reads it out again.
    if (auto* accessible = getAccessibilityHandler())
        accessible->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
}

void ValueHandle::endGesture()
{
    stopTimer();
    wheelBurst = false;

    if (std::exchange (gestureOpen, false) && parameter != nullptr)
        gestures.end (*parameter);
}

void ValueHandle::setValueAsOneGesture (float plainValue)
{
    if (parameter == nullptr || ! std::isfinite (plainValue))
        return;

    beginGesture();
    setValue (plainValue);
    endGesture();
}

void ValueHandle::resetToDefault()
{
    if (parameter != nullptr)
        setValueAsOneGesture (parameter->convertFrom0to1 (parameter->getDefaultValue()));
}

float ValueHandle::normalisedStep (float fraction) const
{
    if (parameter == nullptr)
        return fraction;

    // A step below the parameter's own interval would be snapped back to where it started.
    const auto& range = parameter->getNormalisableRange();
    const auto span = range.end - range.start;
    return span > 0.0f ? juce::jmax (fraction, range.interval / span) : fraction;
}

void ValueHandle::stepBy (float normalisedDelta)
{
    if (parameter != nullptr)
        setValueAsOneGesture (parameter->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getValue() + normalisedDelta)));
}

void ValueHandle::wheelMoved (const juce::MouseWheelDetails& wheel, bool fine)
{
    if (parameter == nullptr)
        return;

    // Whichever way the wheel or trackpad moved most; sideways to the right counts as up, as in JUCE's sliders.
    auto amount = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY;

    if (wheel.isReversed)
        amount = -amount;

    if (juce::exactlyEqual (amount, 0.0f) || ! std::isfinite (amount))
        return;

    if (! wheelBurst)
    {
        beginGesture();
        wheelBurst = true;
        wheelTarget = parameter->getValue();
    }

    const auto delta = wheel.isSmooth ? amount * smoothScale * (fine ? 0.1f : 1.0f)
                                      : std::copysign (normalisedStep (fine ? fineStep : step), amount);
    wheelTarget = juce::jlimit (0.0f, 1.0f, wheelTarget + delta);

    // Where the view's rule stops the value (the heel at the toe), the wheel stops with it.
    const auto wanted = parameter->convertFrom0to1 (wheelTarget);
    const auto allowed = limit (wanted);

    if (! juce::exactlyEqual (allowed, wanted))
        wheelTarget = parameter->convertTo0to1 (allowed);

    setValue (allowed);
    startTimer (wheelRestMs);
}

void ValueHandle::endWheelBurst()
{
    if (wheelBurst)
        endGesture();
}

void ValueHandle::timerCallback()
{
    endWheelBurst();
}

bool ValueHandle::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();

    // Shortcuts with Ctrl, Cmd or Alt are the host's.
    if (mods.isCommandDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;

    const auto code = key.getKeyCode();
    const auto arrowStep = normalisedStep (mods.isShiftDown() ? fineStep : step);

    if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
        stepBy (arrowStep);
    else if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
        stepBy (-arrowStep);
    else if (code == juce::KeyPress::pageUpKey)
        stepBy (normalisedStep (coarseStep));
    else if (code == juce::KeyPress::pageDownKey)
        stepBy (-normalisedStep (coarseStep));
    else if (code == juce::KeyPress::homeKey)
        stepBy (-1.0f);
    else if (code == juce::KeyPress::endKey)
        stepBy (1.0f);
    else if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
        resetAfterAnyGesture();
    else
        return false;

    return true;
}

void ValueHandle::focusGained (FocusChangeType)
{
    if (onFocusChange != nullptr)
        onFocusChange();
}

void ValueHandle::focusLost (FocusChangeType)
{
    endWheelBurst();

    if (onFocusChange != nullptr)
        onFocusChange();
}

bool ValueHandle::showHostMenu (juce::Point<int> position)
{
    auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>();

    if (editor == nullptr || parameter == nullptr)
        return false;

    if (auto* context = editor->getHostContext())
    {
        if (auto menu = context->getContextMenuForParameter (parameter))
        {
            menu->showNativeMenu (editor->getLocalPoint (this, position));
            return true;
        }
    }

    return false;
}

juce::PopupMenu ValueHandle::createFallbackMenu()
{
    juce::PopupMenu menu;
    menu.addItem (resetText, [safe = juce::Component::SafePointer<ValueHandle> (this)]
    {
        if (safe != nullptr)
            safe->resetAfterAnyGesture();
    });
    return menu;
}

void ValueHandle::resetAfterAnyGesture()
{
    // The reset is a gesture of its own, after a wheel burst still running.
    endGesture();
    reset();
}

void ValueHandle::showParameterMenu (juce::Point<int> position)
{
    endGesture();

    if (showHostMenu (position))
        return;

    const auto onScreen = localPointToGlobal (position);
    createFallbackMenu().showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ onScreen.x, onScreen.y, 1, 1 }));
}

std::unique_ptr<juce::AccessibilityHandler> ValueHandle::createAccessibilityHandler()
{
    juce::AccessibilityActions actions;
    actions.addAction (juce::AccessibilityActionType::showMenu, [this] { showParameterMenu (getLocalBounds().getCentre()); });

    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::slider, std::move (actions),
                                                         juce::AccessibilityHandler::Interfaces { std::make_unique<AccessibleValue> (*this) });
}

void ValueHandle::drawFocusRing (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize)
{
    g.setColour (Palette::accent.brighter (0.3f).withAlpha ((juce::uint8) 0xe0));
    g.drawRoundedRectangle (area, cornerSize, 1.6f);
}
