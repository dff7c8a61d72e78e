/*
 * Checks the built VST3 bundle's identity as a host sees it: the bundle folder's name, the factory
 * classes listed in its moduleinfo.json, the description a format scan returns, and what a loaded
 * instance exposes for parameters, bypass, MIDI and buses. Each test reaches the bundle on its own
 * through host::bundle, host::describe or host::load, so the tests share no state and can run in
 * any order.
 */
#include "host/HostFixture.h"

#include <regex>

namespace
{
// The SDK's moduleinfo.json has trailing commas, which strict JSON parsing refuses.
juce::String stripTrailingCommas (const juce::String& text)
{
    // Matches a comma followed by optional whitespace and a closing brace or bracket, and keeps
    // only the captured part, so "[1, 2,\n]" becomes "[1, 2\n]".
    static const std::regex trailingComma (",(\\s*[}\\]])");
    return std::regex_replace (text.toStdString(), trailingComma, "$1");
}
} // namespace

TEST (Host, BundleIsNamedAfterThePlugin)
{
    EXPECT_TRUE (host::bundle().isDirectory()) << host::bundle().getFullPathName();
    // The folder name must match exactly, including the .vst3 extension.
    EXPECT_EQ (host::bundle().getFileName(), "MARSEL VERANTIC.vst3");
}

TEST (Host, FactoryListsTheTwoSpecifiedClassesFirst)
{
    const auto moduleInfo = host::bundle().getChildFile ("Contents/Resources/moduleinfo.json");
    ASSERT_TRUE (moduleInfo.existsAsFile());
    // If parsing fails, the result is not an object, so the next assertion stops the test before
    // any lookup.
    const auto json = juce::JSON::parse (stripTrailingCommas (moduleInfo.loadFileAsString()));
    ASSERT_TRUE (json.isObject());

    const auto factory = json["Factory Info"];
    EXPECT_EQ (factory["Vendor"].toString(), "Marsel Audio");
    EXPECT_EQ (factory["URL"].toString(), "");
    EXPECT_EQ (factory["E-Mail"].toString(), "");
    EXPECT_TRUE ((bool) factory["Flags"]["Unicode"]);

    const auto* classes = json["Classes"].getArray();
    ASSERT_NE (classes, nullptr);
    // At least two classes are required because the first two are checked by position.
    ASSERT_GE (classes->size(), 2);

    // The class IDs' four 32-bit words as text: two fixed words, then the codes "Plvo" and "Tr01" with the
    // first character in the most significant byte.
    const char* expectedCids[] = { "ABCDEF019182FAEB506C766F54723031", "ABCDEF011234ABCD506C766F54723031" };
    const char* expectedCategories[] = { "Audio Module Class", "Component Controller Class" };
    for (int i = 0; i < 2; ++i)
    {
        const auto& c = classes->getReference (i);
        SCOPED_TRACE (i);
        EXPECT_EQ (c["CID"].toString(), expectedCids[i]);
        EXPECT_EQ (c["Category"].toString(), expectedCategories[i]);
        EXPECT_EQ (c["Name"].toString(), "MARSEL VERANTIC");
        EXPECT_EQ (c["Vendor"].toString(), "Marsel Audio");
        EXPECT_EQ (c["Version"].toString(), "0.3.0");
        EXPECT_EQ (c["SDKVersion"].toString(), "VST 3.7.12");
        // 0x7FFFFFFF is the VST3 cardinality value for any number of instances.
        EXPECT_EQ ((int) c["Cardinality"], 0x7FFFFFFF);
        EXPECT_EQ (c["Sub Categories"].size(), 1);
        EXPECT_EQ (c["Sub Categories"][0].toString(), "Fx");
        EXPECT_EQ ((int) c["Class Flags"], 0);
    }

    // JUCE's VST3 client adds its own compatibility class after ours; nothing else may follow.
    for (int i = 2; i < classes->size(); ++i)
        EXPECT_EQ (classes->getReference (i)["Category"].toString(), "Plugin Compatibility Class");
}

TEST (Host, ScanDescribesAnEffectWithoutMidi)
{
    juce::VST3PluginFormat format;
    auto found = host::describe (format);
    // The scan must find at least one description; only the first is inspected.
    ASSERT_FALSE (found.isEmpty());
    const auto& d = *found[0];
    EXPECT_EQ (d.name, "MARSEL VERANTIC");
    EXPECT_EQ (d.manufacturerName, "Marsel Audio");
    EXPECT_EQ (d.version, "0.3.0");
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (d.category, "Fx");
}

TEST (Host, InstanceExposesTheParametersAndBypass)
{
    auto plugin = host::load();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getName(), "MARSEL VERANTIC");
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());

    const auto& parameters = plugin->getParameters();
    // The count, the first name and the last name pin the list's ends. The bypass parameter is
    // then checked by name and must start at 0.
    ASSERT_EQ (parameters.size(), 21);
    EXPECT_EQ (parameters.getFirst()->getName (100), "Input");
    EXPECT_EQ (parameters.getLast()->getName (100), "Bypass");
    ASSERT_NE (plugin->getBypassParameter(), nullptr);
    EXPECT_EQ (plugin->getBypassParameter()->getName (100), "Bypass");
    EXPECT_EQ (plugin->getBypassParameter()->getValue(), 0.0f);

    // The main bus must be stereo both in and out.
    EXPECT_EQ (plugin->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (plugin->getMainBusNumOutputChannels(), 2);
}
