#include "PluginEditor.h"

#include "ButtonStyles.h"
#include "DirectMidiControls.h"
#include "DisplayConnection.h"
#include "Palette.h"
#include "TreadmoorFonts.h"
#include "typography.h"
#include "ParameterIDs.h"

namespace
{
const juce::String directMidiWarning { "[warning] Direct MIDI maps a learned CC to Position. Mapping the same CC to "
                                       "Position in your host creates a second control path and may cause "
                                       "conflicting movement." };

// The maker's page, as the plug-in reports it to hosts; the link shows its domain.
const juce::URL makerWebPage { JucePlugin_ManufacturerWebsite };

juce::Image decodePedalPicture()
{
    if (TreadmoorFonts::Treadmoor_Pedal_Spectrum_160x160_png == nullptr)
        return {};

    juce::MemoryInputStream stream (TreadmoorFonts::Treadmoor_Pedal_Spectrum_160x160_png,
                                    (size_t) TreadmoorFonts::Treadmoor_Pedal_Spectrum_160x160_pngSize, false);
    return juce::ImageFileFormat::loadFrom (stream);
}
} // namespace

TreadmoorAudioProcessorEditor::TreadmoorAudioProcessorEditor (TreadmoorAudioProcessor& p)
    : juce::AudioProcessorEditor (&p),
      processorRef (p),
      pedalDisplay (p.getValueTreeState(), p.getGestures()),
      curveDisplay (p.getValueTreeState(), p.getGestures(), p.getPrograms()),
      levelRangeDisplay (p.getValueTreeState(), p.getGestures(), p.getPrograms()),
      websiteLink (makerWebPage.getDomain(), makerWebPage)
{
    // Tests and the snapshot tool find every child by its member name.
    for (auto [child, name] : { std::pair<juce::Component*, const char*> { &pedalDisplay, "pedalDisplay" },
                                { &curveDisplay, "curveDisplay" },
                                { &levelRangeDisplay, "levelRangeDisplay" },
                                { &hostedPresetSelector, "hostedPresetSelector" },
                                { &supportButton, "supportButton" },
                                { &directMidiToggle, "directMidiToggle" },
                                { &learnButton, "learnButton" },
                                { &invertToggle, "invertToggle" },
                                { &helpButton, "helpButton" },
                                { &websiteLink, "websiteLink" },
                                { &helpOverlay, "helpOverlay" } })
        child->setComponentID (name);

    // Tab walks the window as it reads: the preset, the dial, the curve's handles, the range's thumbs,
    // then the switches and buttons.
    auto focusOrder = 0;

    for (auto* child : std::initializer_list<juce::Component*> { &hostedPresetSelector, &pedalDisplay, &curveDisplay,
                                                                  &levelRangeDisplay, &invertToggle, &directMidiToggle,
                                                                  &learnButton, &supportButton, &helpButton, &websiteLink })
        child->setExplicitFocusOrder (++focusOrder);

    websiteLink.setFont (UiTypography::font (11.5f, UiTypography::Weight::regular), false,
                         juce::Justification::centredLeft);
    websiteLink.setColour (juce::HyperlinkButton::textColourId, Palette::accent.withAlpha ((juce::uint8) 0xc7));

    pedalDisplay.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    curveDisplay.setMouseCursor (juce::MouseCursor::DraggingHandCursor);

    setLookAndFeel (&typographyLookAndFeel);
    pedalImage = decodePedalPicture();

    addAndMakeVisible (pedalDisplay);
    addAndMakeVisible (curveDisplay);
    addAndMakeVisible (levelRangeDisplay);

    for (auto* button : std::initializer_list<juce::Button*> { &supportButton, &directMidiToggle, &learnButton,
                                                                &invertToggle, &helpButton })
        configureButton (*button);

    helpButton.setTooltip ("Show Treadmoor help");
    directMidiToggle.setTooltip (directMidiWarning);
    helpButton.setLookAndFeel (&helpButtonLookAndFeel);

    setUpHostedPresetSelector();
    addChildComponent (presetDialog);

    for (auto* child : std::initializer_list<juce::Component*> { &directMidiToggle, &learnButton, &supportButton,
                                                                  &invertToggle, &helpButton, &websiteLink })
        addAndMakeVisible (child);

    addChildComponent (helpOverlay);

    directMidiToggle.onClick = [this]
    {
        processorRef.getDirectMidi().toggle();
        updateDirectMidiUi();
    };
    learnButton.onClick = [this]
    {
        // A click answers what the button showed. A Done or Cancel that ended before this window's tick
        // showed it (a state restored, a controller learned) only brings the button up to date: acted on,
        // it would clear the assignment.
        if (learnButton.getButtonText() == DirectMidiControls::learnButtonText (processorRef.getDirectMidi().status()))
            DirectMidiControls::clickLearn (processorRef.getDirectMidi());

        updateDirectMidiUi();
    };
    learnButton.onMenuRequest = [this] { showLearnMenu(); };
    helpButton.onClick = [this] { setHelpOpen (! isHelpOpen()); };
    supportButton.onClick = [this] { showSupportMenu(); };

    if (processorRef.getValueTreeState().getParameter (ParameterIDs::invert) != nullptr)
        invertAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processorRef.getValueTreeState(),
                                                                                                    ParameterIDs::invert, invertToggle);

    hostedPresetSelector.toFront (false);

    for (auto* child : std::initializer_list<juce::Component*> { &supportButton, &directMidiToggle, &learnButton,
                                                                  &invertToggle, &websiteLink, &helpButton,
                                                                  &levelRangeDisplay })
        child->toFront (false);

    // The help starts closed: its link and its close button appear only while it is open.
    for (auto* child : std::initializer_list<juce::Component*> { &pedalDisplay, &curveDisplay, &levelRangeDisplay,
                                                                  &hostedPresetSelector, &directMidiToggle, &learnButton,
                                                                  &invertToggle, &supportButton })
    {
        child->setVisible (true);
        child->setEnabled (true);
    }

    websiteLink.setVisible (false);
    helpButton.setVisible (false);

    setResizable (true, true);
    setResizeLimits (570, 360, 1100, 720);
    setSize (760, 480);

    // What a screen reader reads for the controls whose text is not what they show.
    invertToggle.setTitle ("Reverse");
    helpButton.setTitle (helpButton.getTooltip());
    hostedPresetSelector.setTitle ("Preset");

    updateDirectMidiUi();
    juce::Desktop::getInstance().addFocusChangeListener (this);
    // The pointer entering any child counts as entering the window.
    addMouseListener (this, true);
    startTimer (33);
}

TreadmoorAudioProcessorEditor::~TreadmoorAudioProcessorEditor()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    tooltipWindow.reset();
    setLookAndFeel (nullptr);

    // Nobody is left to see a learn or a calibration through once the window is gone.
    processorRef.getDirectMidi().abandon();
}

void TreadmoorAudioProcessorEditor::configureButton (juce::Button& button)
{
    applyUnifiedButtonStyle (button);
}

void TreadmoorAudioProcessorEditor::showMenuBelow (juce::PopupMenu menu, juce::Component& target,
                                                   void (TreadmoorAudioProcessorEditor::*handler) (int))
{
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&target)
                             .withMinimumWidth (190)
                             .withParentComponent (getTopLevelComponent());

    // The menu is modeless: the host may close the window while it is still shown.
    menu.showMenuAsync (options, [editor = juce::Component::SafePointer<TreadmoorAudioProcessorEditor> (this), handler] (int result)
    {
        if (editor != nullptr)
            (editor.getComponent()->*handler) (result);
    });
}

void TreadmoorAudioProcessorEditor::setHelpOpen (bool open)
{
    helpButton.setButtonText (open ? "x" : "i");
    helpButton.setTooltip (open ? "Close Treadmoor help" : "Show Treadmoor help");
    // Its glyph says nothing to a screen reader; its tip does.
    helpButton.setTitle (helpButton.getTooltip());

    // The controls beneath the help are hidden, so that neither Tab nor a screen reader finds them.
    for (auto* control : std::initializer_list<juce::Component*> { &pedalDisplay, &curveDisplay, &levelRangeDisplay,
                                                                   &directMidiToggle, &learnButton, &invertToggle,
                                                                   &hostedPresetSelector })
        control->setVisible (! open);

    helpOverlay.setVisible (open);
    websiteLink.setVisible (open);
    helpButton.setVisible (open);

    resized();
}

void TreadmoorAudioProcessorEditor::updateDirectMidiUi()
{
    const auto status = processorRef.getDirectMidi().status();
    directMidiToggle.setToggleState (status.enabled, juce::dontSendNotification);

    if (const auto text = DirectMidiControls::toggleText (status); directMidiToggle.getButtonText() != text)
        directMidiToggle.setButtonText (text);

    if (const auto text = DirectMidiControls::learnButtonText (status); learnButton.getButtonText() != text)
        learnButton.setButtonText (text);

    learnButton.setEnabled (true);
}

void TreadmoorAudioProcessorEditor::mouseEnter (const juce::MouseEvent&)
{
    if (tooltipWindow != nullptr)
        return;

    tooltipWindow = std::make_unique<juce::TooltipWindow> (this, 1000);
    tooltipWindow->setLookAndFeel (&warningTooltipLookAndFeel);
}

// JUCE reports the window system mapping the window as bringing it to the front. A window shown again
// is mapped later than it is made visible (the window manager frames it first), and a repaint drawn in
// between is lost; so it is drawn whole once more when it is really on screen.
void TreadmoorAudioProcessorEditor::broughtToFront()
{
    repaint();
}

void TreadmoorAudioProcessorEditor::timerCallback()
{
    if (tooltipWindow != nullptr && ! isMouseOverOrDragging (true))
        tooltipWindow.reset();

    // A small repaint could wait in the connection to the X server; a window left alone sends nothing.
    if (std::exchange (paintedSinceTick, false))
        flushDisplayConnection();

    dispatchQueuedDisplayEvents();

    syncHostedPresetSelectorToProcessorState();
    updateDirectMidiUi();

    repaintIfChanged();
    pedalDisplay.repaintIfChanged();
    curveDisplay.repaintIfChanged();
    levelRangeDisplay.repaintIfChanged();
}

bool TreadmoorAudioProcessorEditor::isOnScreen (const juce::Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return false;

    return component.getPeer() != nullptr;
}

TreadmoorAudioProcessorEditor::Shown TreadmoorAudioProcessorEditor::readShown() const
{
    return { getWidth(), getHeight(), isOnScreen (*this), processorRef.getHostControl().isLit (juce::Time::currentTimeMillis()) };
}

void TreadmoorAudioProcessorEditor::repaintIfChanged()
{
    shown.repaintChange (*this, readShown(), &Shown::hostControlLit,
                         [this] (const Shown&, const Shown&) { return std::vector { hostControlBadge }; });
}
