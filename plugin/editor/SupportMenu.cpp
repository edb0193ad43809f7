#include "PluginEditor.h"

#include "PresetPopupLookAndFeel.h"

namespace
{
enum SupportMenuItem
{
    emailSupport = 1,
    aboutTreadmoor = 2
};

// The only format the plug-in is built in.
constexpr auto pluginFormatName = "VST3";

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
    menu.addItem (aboutTreadmoor, withEllipsis ("About Treadmoor"));
    return menu;
}

void TreadmoorAudioProcessorEditor::showSupportMenu()
{
    showMenuBelow (createSupportMenu(), supportButton, &TreadmoorAudioProcessorEditor::handleSupportMenuResult);
}

void TreadmoorAudioProcessorEditor::handleSupportMenuResult (int result)
{
    if (result == aboutTreadmoor)
        setInfoOverlayOpen (true);
    else if (result == emailSupport)
        createSupportEmailUrl().launchInDefaultBrowser(); // nothing to do if no mail client opens
}

juce::URL TreadmoorAudioProcessorEditor::createSupportEmailUrl()
{
    const auto body = juce::String ("Treadmoor ") + JucePlugin_VersionString
                    + "\nFormat: " + pluginFormatName
                    + "\nJUCE: " + TREADMOOR_JUCE_VERSION
                    + "\nSystem: " + juce::SystemStats::getOperatingSystemName()
                    + "\n\nPlease describe how we can help:\n";

    return juce::URL (juce::String ("mailto:") + JucePlugin_ManufacturerEmail)
        .withParameter ("subject", "Treadmoor Support")
        .withParameter ("body", body);
}
