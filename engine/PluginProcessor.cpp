/*
 * Sets up the processor's fixed properties and answers the host's capability queries. The
 * constructor declares a stereo-in, stereo-out default bus layout and builds the value tree state
 * from the shared parameter layout. It then fills both A/B slots once the parameters exist. The
 * layout check accepts mono or stereo as long as the input matches the output.
 */
#include "engine/PluginProcessor.h"
#include "engine/ParameterLayout.h"
#include "editor/PluginEditor.h"

PelvoTirelAudioProcessor::PelvoTirelAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, juce::Identifier ("ParametersRv2"), mv::createParameterLayout())
{
    mv::initialiseChannelStates (channels);
    // Both slots are taken here, after apvts and the channel states are set up, so each starts
    // from the parameters' default values.
    captureSlot (0);
    captureSlot (1);
}

PelvoTirelAudioProcessor::~PelvoTirelAudioProcessor() = default;

const juce::String PelvoTirelAudioProcessor::getName() const { return "MARSEL VERANTIC"; }
void PelvoTirelAudioProcessor::releaseResources() {}
double PelvoTirelAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool PelvoTirelAudioProcessor::acceptsMidi() const { return false; }
bool PelvoTirelAudioProcessor::producesMidi() const { return false; }
bool PelvoTirelAudioProcessor::hasEditor() const { return true; }
int PelvoTirelAudioProcessor::getNumPrograms() { return 1; }
int PelvoTirelAudioProcessor::getCurrentProgram() { return 0; }
void PelvoTirelAudioProcessor::setCurrentProgram (int) {}
// Hosts list the one program by this name; an empty one shows as a blank entry and fails validation.
const juce::String PelvoTirelAudioProcessor::getProgramName (int) { return "Default"; }
void PelvoTirelAudioProcessor::changeProgramName (int, const juce::String&) {}

juce::AudioProcessorParameter* PelvoTirelAudioProcessor::getBypassParameter() const
{
    // The host's bypass control is this same parameter, which processBlock reads through
    // parameterPointers.
    return apvts.getParameter ("bypass");
}

juce::AudioProcessorEditor* PelvoTirelAudioProcessor::createEditor()
{
    return new PelvoTirelAudioProcessorEditor (*this);
}

bool PelvoTirelAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;
    // For example, mono in with stereo out is refused; only mono to mono and stereo to stereo
    // pass.
    return layouts.getMainInputChannelSet() == output;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PelvoTirelAudioProcessor();
}
