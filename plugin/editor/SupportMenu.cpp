/*
 * Builds the support button's two-item menu, shows it under the button and acts on the choice. One
 * item opens the help view. The other launches a mailto URL whose body is filled in with the
 * version, plug-in format, JUCE version and operating system.
 */
#include "PluginEditor.h"

#include "PresetPopupLookAndFeel.h"

namespace
{
enum SupportMenuItem
{
    emailSupport = 1,
    openHelp = 2
};

juce::String withEllipsis (const char* text)
{
    return juce::String (text) + juce::String::charToString ((juce::juce_wchar) 0x2026);
}
} // namespace

juce::PopupMenu TreadmoorAudioProcessorEditor::createSupportMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getPresetPopupLookAndFeel());
    menu.addItem (emailSupport, withEllipsis ("Email Support"));
    menu.addItem (openHelp, withEllipsis ("About Treadmoor"));
    return menu;
}

void TreadmoorAudioProcessorEditor::showSupportMenu()
{
    // showMenuBelow is given the result handler as a member pointer, so the handler runs once the
    // menu has closed.
    showMenuBelow (createSupportMenu(), supportButton, &TreadmoorAudioProcessorEditor::handleSupportMenuResult);
}

void TreadmoorAudioProcessorEditor::handleSupportMenuResult (int result)
{
    // A result of 0, from a dismissed menu, matches neither item and does nothing.
    if (result == openHelp)
        setHelpOpen (true);
    else if (result == emailSupport)
        createSupportEmailUrl (processorRef.wrapperType).launchInDefaultBrowser(); // nothing to do if no mail client opens
}

juce::URL TreadmoorAudioProcessorEditor::createSupportEmailUrl (juce::AudioProcessor::WrapperType format)
{
    // The wrapper that made this instance names the format: "VST3", "LV2" or "Standalone".
    const auto body = juce::String ("Treadmoor ") + JucePlugin_VersionString
                    + "\nFormat: " + juce::AudioProcessor::getWrapperTypeDescription (format)
                    + "\nJUCE: " + TREADMOOR_JUCE_VERSION
                    + "\nSystem: " + juce::SystemStats::getOperatingSystemName()
                    + "\n\nPlease describe how we can help:\n";

    // Subject and body become query parameters of the mailto address, for the mail client to fill
    // in.
    return juce::URL (juce::String ("mailto:") + JucePlugin_ManufacturerEmail)
        .withParameter ("subject", "Treadmoor Support")
        .withParameter ("body", body);
}
