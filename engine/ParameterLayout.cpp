/*
 * Builds the host-visible parameter set and gives two helpers that read and write parameters by
 * raw value. createParameterLayout appends every parameter to one list, the floats through
 * addFloatParameter and the choice and bool ones directly, and builds the layout from that list in
 * the same order, so push order is the order the host shows. The value tree state is constructed
 * from this layout, and readRawParameter and setRawParameter then address its parameters by the
 * same string IDs used here.
 */
#include "engine/ParameterLayout.h"

namespace mv
{

void addFloatParameter (ParameterList& list, const juce::String& id, const juce::String& name,
                        float min, float max, float defaultValue, float step)
{
    // Every float parameter is version 1 of its ID and linear, with skew 1 and no symmetric skew,
    // and its values snap to multiples of step counted from min.
    list.push_back (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { id, 1 }, name, juce::NormalisableRange<float> (min, max, step, 1.0f, false),
        defaultValue, juce::AudioParameterFloatAttributes()));
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    ParameterList list;

    addFloatParameter (list, "input", "Input", -20.0f, 6.0f, 0.0f, 0.01f);
    addFloatParameter (list, "drive", "Harmonics Drive", 0.0f, 100.0f, 0.0f, 0.01f);
    addFloatParameter (list, "bassamount", "Bass Sound", -100.0f, 100.0f, 0.0f, 0.01f);
    addFloatParameter (list, "basscomp", "Bass Comp", 0.0f, 100.0f, 8.0f, 0.01f);
    addFloatParameter (list, "clarityfreq", "Mid-Hi Tune", 0.0f, 1.0f, 0.54f, 0.01f);
    addFloatParameter (list, "clarity", "Process", 0.0f, 100.0f, 20.0f, 0.01f);
    addFloatParameter (list, "midfocus", "Focus Mid", 0.0f, 100.0f, 0.0f, 0.01f);
    // The range is linear in hertz, so the middle of the host's 0 to 1 range is 2000 + 0.5 × 18000
    // = 11000 Hz, not a geometric midpoint.
    addFloatParameter (list, "airfreq", "LC-EQ Frequency", 2000.0f, 20000.0f, 9500.0f, 1.0f);
    addFloatParameter (list, "air", "Intensity", 0.0f, 100.0f, 10.0f, 0.01f);

    // Default index 0 selects "Odd".
    list.push_back (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { "harmonicsmode", 1 }, "Harmonics Mode", juce::StringArray { "Odd", "Even" }, 0));

    addFloatParameter (list, "harmonicsamount", "Harmonics Amount", 0.0f, 100.0f, 0.0f, 0.01f);
    addFloatParameter (list, "width", "Stereo Expander", 0.0f, 100.0f, 12.0f, 0.01f);
    addFloatParameter (list, "monobass", "Mono Bass Frequency", 20.0f, 250.0f, 100.0f, 1.0f);

    list.push_back (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "monobasson", 1 }, "Mono Maker", false));
    list.push_back (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "monobassolo", 1 }, "Mono Maker Solo", false));

    addFloatParameter (list, "output", "Output Gain", -24.0f, 24.0f, 0.0f, 0.01f);
    addFloatParameter (list, "mix", "Dry / Wet", 0.0f, 100.0f, 100.0f, 0.01f);
    addFloatParameter (list, "outputdrive", "Output Drive", 0.0f, 100.0f, 0.0f, 0.01f);
    // This is the one float whose step is 0.1 rather than 0.01 or 1.
    addFloatParameter (list, "ceiling", "Soft Ceiling", -12.0f, 0.0f, 0.0f, 0.1f);

    list.push_back (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "oversample", 1 }, "High Quality 4x", false));
    list.push_back (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "bypass", 1 }, "Bypass", false));

    // Parameters reach the layout in push order, so moving a line here reorders them for the host.
    return { list.begin(), list.end() };
}

float readRawParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    // The tree keeps one atomic per parameter in raw units, so this read needs no conversion from
    // the 0 to 1 range.
    return tree.getRawParameterValue (id)->load();
}

void setRawParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& id, float rawValue)
{
    // convertTo0to1 maps through the parameter's range and clamps to it; for example, 150 for
    // "mix" (0 to 100) becomes 1.0, the same as 100.
    if (auto* parameter = tree.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (rawValue));
}

} // namespace mv
