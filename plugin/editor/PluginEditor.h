#pragma once

#include "CurveDisplay.h"
#include "HelpOverlay.h"
#include "LearnButton.h"
#include "LevelRangeDisplay.h"
#include "PedalDisplay.h"
#include "PluginProcessor.h"
#include "PopupComboBox.h"
#include "PresetDialog.h"
#include "PresetMenu.h"
#include "ShownRecord.h"
#include "Toggles.h"
#include "UserPresetCommands.h"
#include "typography.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The plug-in's window: the pedal dial, the response curve and the level range, the preset selector,
// the Direct MIDI controls, the Reverse switch, the help and a support menu. Everything shown is
// re-read from the processor on a 33 ms timer, which repaints only what changed since it was last shown.
class TreadmoorAudioProcessorEditor : public juce::AudioProcessorEditor,
                                      public juce::Timer,
                                      private juce::FocusChangeListener
{
public:
    explicit TreadmoorAudioProcessorEditor (TreadmoorAudioProcessor&);
    ~TreadmoorAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void broughtToFront() override;

    void setHelpOpen (bool open);
    bool isHelpOpen() const noexcept { return helpOverlay.isVisible(); }
    void showSupportMenu();

    // The support menu's entries, and what choosing one does: 1 sends the prepared support e-mail to the
    // system's mail client, 2 opens the help; 0 (the menu was dismissed) and anything else nothing.
    static juce::PopupMenu createSupportMenu();
    void handleSupportMenuResult (int result);

    // The Learn button's menu, opened by a right-click or Ctrl-click on it: 1 learns a controller, 2
    // calibrates the pedal's range, 3 puts the full range back; 0 (dismissed) and anything else nothing.
    void showLearnMenu();
    juce::PopupMenu createLearnMenu() const;
    void handleLearnMenuResult (int result);

    // The preset selector's menu as opening it shows it (the presets folder is read now), and what choosing
    // an entry does: a preset is applied, an action asks in the window; 0 (dismissed) does nothing.
    juce::PopupMenu readPresetMenu();
    void handlePresetMenuResult (int result);
    UserPresetCommands& getUserPresetCommands() noexcept { return userPresetCommands; }

    // Re-read from the processor: the Direct MIDI texts and states, and what the preset selector shows.
    void updateDirectMidiUi();
    void syncHostedPresetSelectorToProcessorState();

    // The prepared support e-mail, as the support menu launches it from an instance of this format.
    static juce::URL createSupportEmailUrl (juce::AudioProcessor::WrapperType format);

    // Every layout rectangle under its member name, as the last layout computed it.
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> getLayoutRectangles() const;

private:
    // The Learn menu's "Program Change selects presets"; turned on, it reads the presets folder.
    void toggleProgramChangeSelectsPresets();

    // What the editor draws itself that can change without a layout: the Host Control indicator; and
    // whether the window is on screen, which it is repainted whole on coming back to.
    struct Shown
    {
        int width = 0, height = 0;
        bool showing = false, hostControlLit = false;

        bool operator== (const Shown&) const = default;
    };

    void timerCallback() override;
    // Visible all the way up to its window. Unlike isShowing(), this does not ask the window system
    // whether the window is minimised: on X11 that is a round trip to the server, too dear for every tick
    // and every paint. A window restored from minimised is exposed, and repainted, by the window system.
    static bool isOnScreen (const juce::Component&);
    Shown readShown() const;
    void repaintIfChanged();
    void paintWindow (juce::Graphics&, const Shown&);
    void globalFocusChanged (juce::Component* focusedComponent) override;
    // The switch, button, link or selector of this window that has keyboard focus; the views ring their
    // own values.
    juce::Component* getFocusedControl() const;
    void updateFocusRingArea();

    void configureButton (juce::Button&);
    // Shows a menu of the window's below target; the choice reaches handler if the window is still open.
    void showMenuBelow (juce::PopupMenu menu, juce::Component& target, void (TreadmoorAudioProcessorEditor::*handler) (int));
    // The preset selector's look, colours, first synchronisation, items and change handler.
    void setUpHostedPresetSelector();
    void showPresetMenu();
    void layoutResponseControls (juce::Rectangle<int> responseArea);
    void layoutPresetSelectorAndHelpButton (juce::Rectangle<int> placement);

    TreadmoorAudioProcessor& processorRef;
    UiTypography::LookAndFeel typographyLookAndFeel;
    juce::Image pedalImage;

    PedalDisplay pedalDisplay;
    CurveDisplay curveDisplay;
    LevelRangeDisplay levelRangeDisplay;
    PopupComboBox hostedPresetSelector { "Hosted preset" };
    juce::TextButton supportButton { "Support" };
    DirectMidiToggle directMidiToggle { "Off" };
    LearnButton learnButton { "Learn" };
    InvertToggle invertToggle { "Invert" };
    juce::TextButton helpButton { "i" };
    juce::HyperlinkButton websiteLink;
    HelpOverlay helpOverlay;
    PresetDialog presetDialog;
    UserPresetCommands userPresetCommands { processorRef.getPrograms(), presetDialog };
    // The menu last read from the presets folder, whose ids the selector's items carry.
    std::optional<PresetMenu> presetMenu;

    juce::Rectangle<int> contentBounds, logoBounds, titleBounds, positionPanel, responsePanel, rangePanel,
                         footerBounds, positionHeading, responseHeading, rangeHeading, hostControlBadge,
                         positionDivider;

    bool paintedSinceTick = false;
    ShownRecord<Shown> shown;
    // What paintWindow() drew for windowImageState with the layout as it stood; resized() drops it.
    juce::Image windowImage;
    std::optional<Shown> windowImageState;
    juce::Rectangle<int> focusRingArea; // where the focus ring around a control was last drawn
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> invertAttachment;
    // Only while the pointer is over the window: a tooltip window polls the pointer ten times a second.
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TreadmoorAudioProcessorEditor)
};
