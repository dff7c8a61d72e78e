#include "host/HostFixture.h"

namespace
{
/** The host-side blob holds the component's state stream, base64 encoded, under "IComponent". */
juce::MemoryBlock componentState (const juce::MemoryBlock& hostBlob)
{
    juce::MemoryBlock state;
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostBlob.getData(), (int) hostBlob.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            state.fromBase64Encoding (component->getAllSubText());
    return state;
}

juce::MemoryBlock withComponentState (const juce::MemoryBlock& hostBlob, const juce::MemoryBlock& state)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostBlob.getData(), (int) hostBlob.getSize());
    auto* component = xml->getChildByName ("IComponent");
    component->deleteAllChildElements();
    component->addTextElement (state.toBase64Encoding());
    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

/** The plug-in's own blob at the front of its state stream, without the client's private trailer. */
juce::MemoryBlock pluginBlob (const juce::MemoryBlock& state)
{
    if (state.getSize() < 9)
        return {};
    const auto textLength = (size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (state.getData()) + 4);
    return juce::MemoryBlock (state.getData(), juce::jmin (state.getSize(), 8 + textLength + 1));
}

std::unique_ptr<juce::XmlElement> pluginTree (const juce::MemoryBlock& hostBlob)
{
    const auto blob = pluginBlob (componentState (hostBlob));
    return juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
}

/** Replaces the plug-in's own blob inside a host blob, keeping the client's trailer behind it. */
juce::MemoryBlock withPluginTree (const juce::MemoryBlock& hostBlob, const juce::XmlElement& tree)
{
    const auto state = componentState (hostBlob);
    const auto oldSize = pluginBlob (state).getSize();
    juce::MemoryBlock newState;
    juce::AudioProcessor::copyXmlToBinary (tree, newState);
    newState.append (static_cast<const char*> (state.getData()) + oldSize, state.getSize() - oldSize);
    return withComponentState (hostBlob, newState);
}

std::vector<float> parameterValues (juce::AudioPluginInstance& plugin)
{
    std::vector<float> values;
    for (auto* parameter : plugin.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

bool isSwitch (const juce::AudioProcessorParameter& parameter) { return parameter.getNumSteps() <= 2; }

/** Distinct values for every parameter: switches and the choice at 0 or 1, the rest spread over the range. */
void setDistinctValues (juce::AudioPluginInstance& plugin, int seed)
{
    auto& parameters = plugin.getParameters();
    for (int i = 0; i < parameters.size(); ++i)
        parameters[i]->setValueNotifyingHost (isSwitch (*parameters[i]) ? (float) ((i + seed) % 2)
                                                                         : (float) ((i * seed) % 97) / 97.0f);
}

/** The raw values the plug-in itself holds, as it writes them into its own tree. */
juce::StringPairArray ownParameterValues (const std::unique_ptr<juce::XmlElement>& tree)
{
    juce::StringPairArray values;
    if (tree != nullptr)
        for (auto* child : tree->getChildWithTagNameIterator ("PARAM"))
            values.set (child->getStringAttribute ("id"), child->getStringAttribute ("value"));
    return values;
}

juce::MemoryBlock save (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock block;
    plugin.getStateInformation (block);
    return block;
}

void restore (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& block)
{
    plugin.setStateInformation (block.getData(), (int) block.getSize());
}

/** Host-side values: the host keeps what it sent, the plug-in snaps to its steps (at most half a step). */
void expectValues (juce::AudioPluginInstance& plugin, const std::vector<float>& expected)
{
    const auto actual = parameterValues (plugin);
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const bool exact = isSwitch (*plugin.getParameters()[(int) i]);
        EXPECT_NEAR (actual[i], expected[i], exact ? 0.0f : 0.005f) << "parameter " << i;
    }
}
} // namespace

TEST (HostState, ParametersComeBackAfterTheyWereChanged)
{
    auto plugin = host::load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_EQ (plugin->getParameters().size(), 21);

    setDistinctValues (*plugin, 37);
    const auto saved = parameterValues (*plugin);
    const auto blob = save (*plugin);
    const auto own = ownParameterValues (pluginTree (blob));
    ASSERT_EQ (own.size(), 21);

    setDistinctValues (*plugin, 11);
    ASSERT_FALSE (ownParameterValues (pluginTree (save (*plugin))) == own);

    restore (*plugin, blob);
    expectValues (*plugin, saved);
    EXPECT_TRUE (ownParameterValues (pluginTree (save (*plugin))) == own);

    // And in a second instance, as when a project is reopened.
    auto reopened = host::load();
    ASSERT_NE (reopened, nullptr);
    restore (*reopened, blob);
    expectValues (*reopened, saved);
    EXPECT_TRUE (ownParameterValues (pluginTree (save (*reopened))) == own);
}

TEST (HostState, ActiveSlotAndDurationTravelThroughTheWrapper)
{
    auto plugin = host::load();
    ASSERT_NE (plugin, nullptr);
    const auto fresh = save (*plugin);

    // The plug-in's own blob sits at the front of the stream, followed by the client's trailer.
    const auto state = componentState (fresh);
    const auto own = pluginBlob (state);
    ASSERT_GT (own.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (own.getData()), 0x21324356u);
    EXPECT_EQ (static_cast<const char*> (own.getData())[own.getSize() - 1], 0);
    EXPECT_TRUE (juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + state.getSize() - 15, 15) == "JUCEPrivateData");

    auto tree = pluginTree (fresh);
    ASSERT_NE (tree, nullptr);
    EXPECT_EQ (tree->getIntAttribute ("aiAnalysisDurationSeconds"), 2);
    auto* ab = tree->getChildByName ("PELVO_AB");
    ASSERT_NE (ab, nullptr);
    EXPECT_EQ (ab->getIntAttribute ("activeSlot"), 0);

    // A project saved with slot B active, a 6-second analysis and its own slot B.
    ab->setAttribute ("activeSlot", 1);
    ab->getChildByName ("SlotB")->setAttribute ("drive", 44.0);
    ab->getChildByName ("SlotA")->setAttribute ("mix", 25.0);
    tree->setAttribute ("aiAnalysisDurationSeconds", 6);
    const auto project = withPluginTree (fresh, *tree);

    auto reopened = host::load();
    ASSERT_NE (reopened, nullptr);
    setDistinctValues (*reopened, 5);
    restore (*reopened, project);
    expectValues (*reopened, parameterValues (*plugin));

    const auto again = pluginTree (save (*reopened));
    ASSERT_NE (again, nullptr);
    EXPECT_EQ (again->getIntAttribute ("aiAnalysisDurationSeconds"), 6);
    const auto* abAgain = again->getChildByName ("PELVO_AB");
    ASSERT_NE (abAgain, nullptr);
    EXPECT_EQ (abAgain->getIntAttribute ("activeSlot"), 1);
    EXPECT_DOUBLE_EQ (abAgain->getChildByName ("SlotA")->getDoubleAttribute ("mix"), 25.0);
    // Saving stores the live values into the active slot B, so its stored 44 gives way to the parameter.
    EXPECT_DOUBLE_EQ (abAgain->getChildByName ("SlotB")->getDoubleAttribute ("drive"), 0.0);
}

TEST (HostState, ASavedBlobRestoresToByteIdenticalState)
{
    auto plugin = host::load();
    ASSERT_NE (plugin, nullptr);
    setDistinctValues (*plugin, 53);
    const auto first = save (*plugin);

    auto reopened = host::load();
    ASSERT_NE (reopened, nullptr);
    restore (*reopened, first);
    const auto second = save (*reopened);

    EXPECT_EQ (pluginBlob (componentState (second)), pluginBlob (componentState (first)));
    EXPECT_EQ (componentState (second), componentState (first));

    restore (*reopened, second);
    EXPECT_EQ (componentState (save (*reopened)), componentState (first));
}
