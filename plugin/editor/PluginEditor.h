#pragma once

#include "CurvePlot.h"
#include "PluginProcessor.h"
#include "ShownRecord.h"
#include "ValueHandle.h"
#include "typography.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <utility>
#include <vector>

// The plug-in's window: the pedal dial, the response curve and the level range, the preset selector,
// the Direct MIDI controls, the Reverse switch, a help overlay and a support menu. Everything shown is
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

    void setInfoOverlayOpen (bool open);
    bool isInfoOverlayOpen() const noexcept { return infoOverlayOpen; }
    void showSupportMenu();

    // The support menu's entries, and what choosing one does: 1 sends the prepared support e-mail to the
    // system's mail client, 2 opens the help overlay; 0 (the menu was dismissed) and anything else nothing.
    static juce::PopupMenu createSupportMenu();
    void handleSupportMenuResult (int result);

    // The Learn button's menu, opened by a right-click or Ctrl-click on it: 1 learns a controller, 2
    // calibrates the pedal's range, 3 puts the full range back; 0 (dismissed) and anything else nothing.
    void showLearnMenu();
    juce::PopupMenu createLearnMenu() const;
    void handleLearnMenuResult (int result);

    // Re-read from the processor: the Direct MIDI texts and states, and what the preset selector shows.
    void updateDirectMidiUi();
    void syncHostedPresetSelectorToProcessorState();

    // The prepared support e-mail, as the support menu launches it from an instance of this format.
    static juce::URL createSupportEmailUrl (juce::AudioProcessor::WrapperType format);
    // "v1.0.9 • ", the start of the help overlay's footer.
    static juce::String getReleaseFooterPrefix();

    // Every layout rectangle under its member name, as the last layout computed it.
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> getLayoutRectangles() const;

    //==============================================================================
    // The pedal position as a dial with a value arc, a needle and a percentage. Clicking or dragging
    // anywhere sets the position from the mouse's height, one host gesture from press to release.
    class PedalDisplay : public juce::Component
    {
    public:
        explicit PedalDisplay (TreadmoorAudioProcessor&);
        ~PedalDisplay() override;

        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
        void resized() override;
        void paint (juce::Graphics&) override;

        ValueHandle& getPositionHandle() noexcept { return positionHandle; }

        // Repaints the dial if what it shows has changed since it was last shown.
        void repaintIfChanged();

    private:
        struct Shown
        {
            int width = 0, height = 0;
            float position = 0.0f;
            bool focused = false;

            bool operator== (const Shown&) const = default;
        };

        Shown readShown() const;
        // Where the dial's pixels differ when only the position moved.
        std::vector<juce::Rectangle<int>> movedAreas (const Shown& before, const Shown& now) const;
        void setFromMouse (juce::Point<float>);

        TreadmoorAudioProcessor& processor;
        ValueHandle positionHandle;
        ShownRecord<Shown> shown;
        float widestPercentage = 0.0f; // "100%" at the size the dial has

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PedalDisplay)
    };

    //==============================================================================
    // The response curve as a square plot with the live pedal marker, and two handles dragged
    // vertically to set Taper and Focus.
    class CurveDisplay : public juce::Component
    {
    public:
        enum class DragHandle
        {
            none,
            taper,
            focus
        };

        explicit CurveDisplay (TreadmoorAudioProcessor&);
        ~CurveDisplay() override;

        void mouseMove (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseDoubleClick (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
        void resized() override;
        void paint (juce::Graphics&) override;

        ValueHandle& getHandle (DragHandle) noexcept;

        // Repaints what changed since it was last shown: only around the pedal marker when the pedal
        // alone has moved, else the whole view.
        void repaintIfChanged();

    private:
        // What the second press of a double-click landed on; the double-click does that one thing.
        enum class DoubleClickStart
        {
            unknown,
            handle,
            shape,
            nothing
        };

        // Everything the view draws: its size, the values and the handles' states.
        struct Shown
        {
            int width = 0, height = 0;
            float pedal = 0.0f, taper = -1.0f, focus = -1.0f;
            bool inverted = false;
            DragHandle active = DragHandle::none, hover = DragHandle::none, pendingReset = DragHandle::none,
                       focused = DragHandle::none;

            bool operator== (const Shown&) const = default;
        };

        Shown readShown() const;
        juce::Rectangle<int> markerArea (const Shown&) const;
        void updateHoverAt (juce::Point<float>);
        void updateCursorForHandle (DragHandle);
        void beginHandleDrag (DragHandle, juce::Point<float>);
        void endHandleDrag();
        void updateDirectEditFromMouse (juce::Point<float>);
        DoubleClickStart doubleClickStartAt (juce::Point<float>) const;
        void restorePresetShape();

        TreadmoorAudioProcessor& processor;
        ValueHandle taperHandle, focusHandle;
        DragHandle activeHandle = DragHandle::none;
        DragHandle hoverHandle = DragHandle::none;
        DragHandle pendingResetHandle = DragHandle::none;
        DoubleClickStart doubleClickStart = DoubleClickStart::unknown;
        juce::Point<float> dragStartMouse;
        juce::Point<float> handleStartPosition;
        juce::Point<float> pendingResetPosition;
        ShownRecord<Shown> shown;

        // The curve's paths for the plot and shape they were built for: a repaint around the moving
        // marker draws them again without sampling the curve again.
        struct PlotShape
        {
            juce::Rectangle<float> plot;
            float taper = 0.0f, focus = 0.0f;
            bool inverted = false;

            bool operator== (const PlotShape&) const = default;
        };

        std::optional<PlotShape> pathsShape;
        CurvePlot::Paths paths;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CurveDisplay)
    };

    //==============================================================================
    // The heel and toe levels as two thumbs on one track, horizontal when wide and low, vertical
    // otherwise. A double-click puts back the selected factory preset's range.
    class LevelRangeDisplay : public juce::Component
    {
    public:
        enum class DragHandle
        {
            none,
            heel,
            toe
        };

        explicit LevelRangeDisplay (TreadmoorAudioProcessor&);
        ~LevelRangeDisplay() override;

        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseDoubleClick (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
        void resized() override;
        void paint (juce::Graphics&) override;

        ValueHandle& getHandle (DragHandle) noexcept;

        // Repaints the view if what it shows has changed since it was last shown.
        void repaintIfChanged();

    private:
        struct Shown
        {
            int width = 0, height = 0;
            float heel = 0.0f, toe = 0.0f;
            DragHandle active = DragHandle::none, focused = DragHandle::none;

            bool operator== (const Shown&) const = default;
        };

        Shown readShown() const;
        std::pair<float, float> getDbAxis() const;
        // Where a thumb at this level sits on the track.
        juce::Point<float> getHandlePoint (float level, juce::Rectangle<float> track) const;
        // The thumb a press or the wheel at this point means: the one under it, or, near the track, the
        // nearer one (the toe on a tie); none elsewhere unless anywhere will do.
        DragHandle handleAt (juce::Point<float>, bool nearestAnywhere) const;
        void updateFromMouse (juce::Point<float> position, juce::ModifierKeys modifiers);
        void restorePresetRange();

        TreadmoorAudioProcessor& processor;
        ValueHandle heelHandle, toeHandle;
        DragHandle activeHandle = DragHandle::none;
        juce::Point<float> dragStartMouse;
        float dragStartValue = 0.0f;
        ShownRecord<Shown> shown;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelRangeDisplay)
    };

    //==============================================================================
    // The "Reverse" switch, bound to the "invert" parameter. Draws its own label, whatever its text.
    class InvertToggle : public juce::ToggleButton
    {
    public:
        using juce::ToggleButton::ToggleButton;
        ~InvertToggle() override;

        void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    };

    // The Direct MIDI switch. Its text tells the state ("Direct MIDI: CC 11", ...).
    class DirectMidiToggle : public juce::TextButton
    {
    public:
        using juce::TextButton::TextButton;
        ~DirectMidiToggle() override;

        void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    };

    // The Learn button. A click runs the learn cycle; a right-click or Ctrl-click asks for its menu instead,
    // as do Shift+F10 and a screen reader's menu action.
    class LearnButton : public juce::TextButton
    {
    public:
        using juce::TextButton::TextButton;
        ~LearnButton() override;

        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        bool keyPressed (const juce::KeyPress&) override;
        std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

        std::function<void()> onMenuRequest;

    private:
        bool pressAskedForMenu = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LearnButton)
    };

    // The factory preset selector. A click anywhere on it opens the menu.
    class PopupComboBox : public juce::ComboBox
    {
    public:
        using juce::ComboBox::ComboBox;
        ~PopupComboBox() override;

        void resized() override;
    };

private:
    // Where the help overlay's panel lies and how it arranges its rows; layout and paint share it.
    struct InfoOverlayGeometry
    {
        juce::Rectangle<int> content;
        juce::Rectangle<int> panel;
        bool small = false;
        bool twoColumns = false;
    };

    // What the editor draws itself that can change without a layout: the help overlay and the Host
    // Control indicator; and whether the window is on screen, which it is repainted whole on coming back to.
    struct Shown
    {
        int width = 0, height = 0;
        bool showing = false, overlayOpen = false, hostControlLit = false;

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
    void layoutResponseControls (juce::Rectangle<int> responseArea);
    void layoutHostedPresetAndInfoButton (juce::Rectangle<int> firstPlacement);
    void layoutHostedFooter();
    InfoOverlayGeometry getInfoOverlayGeometry() const;
    void paintInfoOverlay (juce::Graphics&);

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
    juce::TextButton infoButton { "i" };
    juce::HyperlinkButton websiteLink;

    juce::Rectangle<int> contentBounds, logoBounds, titleBounds, positionPanel, responsePanel, rangePanel,
                         footerBounds, positionHeading, responseHeading, rangeHeading, hostControlBadge,
                         positionDivider, overlayFooterText;

    bool infoOverlayOpen = false;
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
