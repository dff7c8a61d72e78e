/*
 * Checks the processor's saved state format and how restoring treats it. A blob is an 8-byte
 * header (a magic value, then the text length), then single-line XML text, then a terminating
 * zero. The XML root holds one PARAM child per parameter, a duration attribute, and a final
 * PELVO_AB element with the active slot and the two slots' attributes. The tests cover round
 * trips, byte-identical resaving, filling in missing slots and duration, clamping and defaulting
 * of values read, locale independence, and malformed blobs leaving the processor untouched. Blobs
 * come either from saving a processor or from wrapping hand-written XML.
 */
#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"
#include "support/CommaDecimalLocale.h"
#include "unit/EngineFixture.h"
#include "unit/EngineStateSnapshot.h"

using testing_support::EngineSnapshot;
using testing_support::raw;
using testing_support::setRaw;
using testing_support::wrapXmlText;

namespace
{
// Each call returns a fresh block, so comparing two saves compares their bytes.
juce::MemoryBlock save (PelvoTirelAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restore (PelvoTirelAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& block)
{
    // Skips the 8-byte header and the final zero byte, so a 100-byte blob yields bytes 8..98, 91
    // bytes of text. The block must hold at least 9 bytes.
    return juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9));
}

/** A processor away from its defaults: live values, slot B, active slot B, duration 5. */
void makeDistinctive (PelvoTirelAudioProcessor& processor)
{
    // Values set before selectSlot(1) stay in slot A, and those set afterwards go to slot B, which
    // remains active, so the two slots differ.
    setRaw (processor, "input", -4.5f);
    setRaw (processor, "airfreq", 15000.0f);
    setRaw (processor, "harmonicsmode", 1.0f);
    processor.selectSlot (1);
    setRaw (processor, "clarityfreq", 0.33f);
    setRaw (processor, "monobassolo", 1.0f);
    setRaw (processor, "ceiling", -2.7f);
    // bypass is not a slot parameter, so it is saved only as a parameter.
    setRaw (processor, "bypass", 1.0f);
    processor.setAnalysisDuration (5);
}

/** XML of a state tree with the given parameter children and extra content inside the root. */
juce::String stateXml (const juce::String& inner, const juce::String& rootAttributes = {}, const juce::String& tag = "ParametersRv2")
{
    // The root attributes follow a space, so an empty string gives "<ParametersRv2 >", which still
    // parses.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + tag + " " + rootAttributes + ">" + inner + "</" + tag + ">";
}

juce::String param (const char* id, const juce::String& value)
{
    return juce::String ("<PARAM id=\"") + id + "\" value=\"" + value + "\"/>";
}

// Returns the position of a parameter in the slot order, used to index slotValues, or −1 if it is
// not a slot parameter.
int slotIndex (const char* id)
{
    for (size_t i = 0; i < mv::slotParameterIds.size(); ++i)
        if (juce::String (mv::slotParameterIds[i]) == id)
            return (int) i;
    return -1;
}
} // namespace

//==============================================================================
TEST (StateBlob, RoundTripRestoresParametersSlotsActiveSlotAndDuration)
{
    PelvoTirelAudioProcessor source;
    makeDistinctive (source);
    const auto blob = save (source);
    // The snapshot is taken from the source, so everything it covers must travel through the blob.
    const auto expected = EngineSnapshot::of (source);

    PelvoTirelAudioProcessor target;
    restore (target, blob);
    EXPECT_TRUE (EngineSnapshot::of (target) == expected);
    EXPECT_EQ (target.activeSlot.load(), 1);
    EXPECT_EQ (target.analysisDurationSeconds.load(), 5);
    EXPECT_FLOAT_EQ (raw (target, "clarityfreq"), 0.33f);
    EXPECT_EQ (raw (target, "bypass"), 1.0f);
    // Slot A kept the input value set before the switch to B.
    EXPECT_FLOAT_EQ (target.slotValues[0][0], -4.5f);

    // Switching back to A in the restored instance gives A's values.
    target.selectSlot (0);
    EXPECT_FLOAT_EQ (raw (target, "input"), -4.5f);
    // clarityfreq was set to 0.33 only while B was active, so slot A still holds its value from
    // before the switch.
    EXPECT_FLOAT_EQ (raw (target, "clarityfreq"), 0.54f);
}

TEST (StateBlob, SavedBytesAreTheBinaryXmlWrapperAroundTheTree)
{
    PelvoTirelAudioProcessor processor;
    makeDistinctive (processor);
    const auto blob = save (processor);
    const auto* bytes = static_cast<const uint8_t*> (blob.getData());

    // The blob must be longer than header plus terminator, and the length field must equal size −
    // 9, the text without the header and the final zero.
    ASSERT_GT (blob.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (bytes + 4), blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);
    // The text is read from byte 8 up to the terminating zero.
    const juce::String text (juce::CharPointer_UTF8 ((const char*) bytes + 8));
    EXPECT_FALSE (text.containsChar ('\n')) << "a single line";

    const auto xml = xmlOf (blob);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "ParametersRv2");
    EXPECT_EQ (xml->getStringAttribute ("aiAnalysisDurationSeconds"), "5");

    // The parameter children first, the slots last.
    ASSERT_EQ (xml->getNumChildElements(), 22);
    // The 21 PARAM children are the 20 slot parameters plus bypass; PELVO_AB follows as child 22.
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ (xml->getChildElement (i)->getTagName(), "PARAM") << i;
    const auto* ab = xml->getChildElement (21);
    EXPECT_EQ (ab->getTagName(), "PELVO_AB");
    EXPECT_EQ (ab->getStringAttribute ("activeSlot"), "1");
    ASSERT_EQ (ab->getNumChildElements(), 2);

    for (int s = 0; s < 2; ++s)
    {
        const auto* slot = ab->getChildElement (s);
        EXPECT_EQ (slot->getTagName(), s == 0 ? "SlotA" : "SlotB");
        ASSERT_EQ (slot->getNumAttributes(), mv::numSlotParameters);
        for (int i = 0; i < mv::numSlotParameters; ++i)
        {
            // The slot attributes follow the slot parameter order, one per parameter and nothing
            // more.
            EXPECT_EQ (slot->getAttributeName (i), mv::slotParameterIds[(size_t) i]) << "slot order";
            EXPECT_EQ ((float) slot->getDoubleAttribute (slot->getAttributeName (i)), processor.slotValues[s][i]);
        }
    }
}

TEST (StateBlob, SavingFirstCapturesTheActiveSlot)
{
    PelvoTirelAudioProcessor processor;
    processor.selectSlot (1);
    setRaw (processor, "mix", 37.0f);
    // Saving first copies the live parameters into the active slot, so slot B shows mix 37 without
    // another switch, while slot A keeps 100.
    const auto xml = xmlOf (save (processor));

    EXPECT_FLOAT_EQ (processor.slotValues[1][slotIndex ("mix")], 37.0f);
    EXPECT_FLOAT_EQ (processor.slotValues[0][slotIndex ("mix")], 100.0f);
    const auto* slotB = xml->getChildByName ("PELVO_AB")->getChildByName ("SlotB");
    EXPECT_DOUBLE_EQ (slotB->getDoubleAttribute ("mix"), 37.0);
}

TEST (StateBlob, ResavingARestoredBlobIsByteIdentical)
{
    PelvoTirelAudioProcessor source;
    makeDistinctive (source);
    const auto first = save (source);

    PelvoTirelAudioProcessor target;
    restore (target, first);
    const auto second = save (target);
    // Byte equality checks attribute order, number formatting and the slot section all at once.
    EXPECT_EQ (first, second);

    // The restored tree itself carries neither of the two additions, so each appears once again.
    EXPECT_FALSE (target.apvts.state.hasProperty ("aiAnalysisDurationSeconds"));
    EXPECT_FALSE (target.apvts.state.getChildWithName ("PELVO_AB").isValid());
    const auto xml = xmlOf (second);
    int abChildren = 0;
    for (auto* child : xml->getChildIterator())
        abChildren += child->hasTagName ("PELVO_AB") ? 1 : 0;
    EXPECT_EQ (abChildren, 1);

    // A second round, from the resaved blob, must give the same bytes again.
    restore (target, second);
    EXPECT_EQ (save (target), first);
}

TEST (StateBlob, RootTagIsComparedWithoutCase)
{
    // Three spellings of the root tag that differ only in case, each restored into a fresh
    // processor.
    for (const char* tag : { "parametersrv2", "PARAMETERSRV2", "ParametersRV2" })
    {
        PelvoTirelAudioProcessor processor;
        restore (processor, wrapXmlText (stateXml (param ("drive", "61.0"), "aiAnalysisDurationSeconds=\"3\"", tag)));
        EXPECT_FLOAT_EQ (raw (processor, "drive"), 61.0f) << tag;
        EXPECT_EQ (processor.analysisDurationSeconds.load(), 3) << tag;
    }
}

TEST (StateBlob, BlobWithoutSlotsOrDurationFillsBothSlotsFromTheParameters)
{
    PelvoTirelAudioProcessor processor;
    makeDistinctive (processor); // active B, duration 5
    restore (processor, wrapXmlText (stateXml (param ("output", "-9.0") + param ("monobasson", "1.0"))));

    // With no PELVO_AB and no duration in the blob, the active slot returns to A and the duration
    // to 2, even though the processor had B and 5 before.
    EXPECT_EQ (processor.activeSlot.load(), 0);
    EXPECT_EQ (processor.analysisDurationSeconds.load(), 2);
    EXPECT_FLOAT_EQ (raw (processor, "output"), -9.0f);
    // Both slots are filled from the parameters as restored, so an output of −9 lands in both.
    for (int s = 0; s < 2; ++s)
    {
        EXPECT_TRUE (processor.slotValid[s]);
        for (int i = 0; i < mv::numSlotParameters; ++i)
            EXPECT_EQ (processor.slotValues[s][i], raw (processor, mv::slotParameterIds[(size_t) i])) << s << " " << i;
    }
}

TEST (StateBlob, MissingSlotIsRefilledFromTheRestoredParameters)
{
    struct Case
    {
        const char* name;
        juce::String slots;
        int expectedActive;
        float expectedA, expectedB; // "drive" held by each slot afterwards; the parameter holds 50
    };
    // Slot index 1 is drive. Tracing the table: a missing active slot is filled from the
    // parameters (drive 50), and a missing inactive slot takes the active slot's stored drive, 33
    // in the fourth case and 2 in the last. An activeSlot of −4 ends as 0 and 7 ends as 1.
    const Case cases[] = {
        { "B active, only A stored", "<PELVO_AB activeSlot=\"1\"><SlotA drive=\"11.0\"/></PELVO_AB>", 1, 11.0f, 50.0f },
        { "A active, only B stored", "<PELVO_AB activeSlot=\"0\"><SlotB drive=\"22.0\"/></PELVO_AB>", 0, 50.0f, 22.0f },
        { "B active, no slots", "<PELVO_AB activeSlot=\"1\"/>", 1, 50.0f, 50.0f },
        { "A active, only A stored", "<PELVO_AB><SlotA drive=\"33.0\"/></PELVO_AB>", 0, 33.0f, 33.0f },
        { "active below range", "<PELVO_AB activeSlot=\"-4\"><SlotA drive=\"1.0\"/><SlotB drive=\"2.0\"/></PELVO_AB>", 0, 1.0f, 2.0f },
        { "active above range", "<PELVO_AB activeSlot=\"7\"><SlotA drive=\"1.0\"/><SlotB drive=\"2.0\"/></PELVO_AB>", 1, 1.0f, 2.0f },
        { "unknown children ignored", "<PELVO_AB activeSlot=\"1\" extra=\"x\"><SlotC drive=\"9.0\"/><SlotB drive=\"2.0\"/></PELVO_AB>", 1, 2.0f, 2.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PelvoTirelAudioProcessor processor;
        restore (processor, wrapXmlText (stateXml (param ("drive", "50.0") + c.slots)));
        EXPECT_EQ (processor.activeSlot.load(), c.expectedActive);
        EXPECT_TRUE (processor.slotValid[0] && processor.slotValid[1]);
        EXPECT_FLOAT_EQ (processor.slotValues[0][1], c.expectedA);
        EXPECT_FLOAT_EQ (processor.slotValues[1][1], c.expectedB);
        EXPECT_FLOAT_EQ (raw (processor, "drive"), 50.0f) << "parameters come from the tree, never from the slots";
    }
}

TEST (StateBlob, SlotPropertyMissingReadsZeroAndIsLimitedOnlyWhenApplied)
{
    PelvoTirelAudioProcessor processor;
    // SlotA is empty and SlotB has only two attributes, so every other slot value reads as 0.
    // airfreq 50000 is kept as read.
    restore (processor, wrapXmlText (stateXml ("<PELVO_AB><SlotA/><SlotB input=\"-2.0\" airfreq=\"50000\"/></PELVO_AB>")));

    EXPECT_TRUE (processor.slotValid[1]);
    EXPECT_EQ (processor.slotValues[1][slotIndex ("mix")], 0.0f);
    EXPECT_EQ (processor.slotValues[1][slotIndex ("airfreq")], 50000.0f) << "stored as read";
    EXPECT_EQ (processor.slotValues[1][slotIndex ("input")], -2.0f);

    // Selecting B applies the slot through the parameter ranges: airfreq is limited to 20000, and
    // monobass rises from 0 to 20.
    processor.selectSlot (1);
    EXPECT_EQ (raw (processor, "mix"), 0.0f);
    EXPECT_EQ (raw (processor, "airfreq"), 20000.0f);
    EXPECT_EQ (raw (processor, "monobass"), 20.0f) << "0 is below the range";
}

TEST (StateBlob, DurationIsReadClampedAndDefaulted)
{
    struct Case
    {
        const char* attribute;
        int expected;
    };
    // Tracing the cases: a missing attribute gives 2, 0 and −3 clamp to 1, 20 clamps to 8, 4.9
    // truncates to 4, and "many" reads as 0 and clamps to 1. The earlier duration of 6 never
    // survives.
    const Case cases[] = {
        { "", 2 }, { "aiAnalysisDurationSeconds=\"0\"", 1 }, { "aiAnalysisDurationSeconds=\"20\"", 8 },
        { "aiAnalysisDurationSeconds=\"-3\"", 1 }, { "aiAnalysisDurationSeconds=\"7\"", 7 },
        { "aiAnalysisDurationSeconds=\"4.9\"", 4 }, { "aiAnalysisDurationSeconds=\"many\"", 1 },
    };
    for (const auto& c : cases)
    {
        PelvoTirelAudioProcessor processor;
        processor.setAnalysisDuration (6);
        restore (processor, wrapXmlText (stateXml ({}, c.attribute)));
        EXPECT_EQ (processor.analysisDurationSeconds.load(), c.expected) << c.attribute;
    }
}

TEST (StateBlob, ParameterChildrenDecideTheParameters)
{
    PelvoTirelAudioProcessor processor;
    setRaw (processor, "width", 77.0f);
    setRaw (processor, "air", 66.0f);
    setRaw (processor, "drive", 55.0f);

    // "width" has no child (keeps its value), "air" has a child without value (default),
    // "drive" is restored, unknown children are kept and saved again.
    restore (processor, wrapXmlText (stateXml (param ("drive", "12.0") + "<PARAM id=\"air\"/><Custom note=\"kept\"/>")));

    EXPECT_FLOAT_EQ (raw (processor, "width"), 77.0f);
    // The air child has no value, so air returns to its default of 10.
    EXPECT_FLOAT_EQ (raw (processor, "air"), 10.0f);
    EXPECT_FLOAT_EQ (raw (processor, "drive"), 12.0f);

    const auto xml = xmlOf (save (processor));
    ASSERT_NE (xml->getChildByName ("Custom"), nullptr);
    EXPECT_EQ (xml->getChildByName ("Custom")->getStringAttribute ("note"), "kept");
    // Unknown children stay in the tree, and on save PELVO_AB is still appended as the last child.
    EXPECT_EQ (xml->getChildElement (xml->getNumChildElements() - 1)->getTagName(), "PELVO_AB");
}

TEST (StateBlob, UnreadableNumbersCannotPoisonParametersOrSlots)
{
    PelvoTirelAudioProcessor processor;
    // Non-finite values: NaN sends drive back to its default of 0, while inf and −inf put output
    // and input at 24 and −20.
    restore (processor, wrapXmlText (stateXml (param ("drive", "nan") + param ("output", "inf") + param ("input", "-inf")
                                               + "<PELVO_AB activeSlot=\"1\"><SlotA/><SlotB clarity=\"nan\" mix=\"1e300\"/></PELVO_AB>")));

    EXPECT_EQ (raw (processor, "drive"), 0.0f) << "back to its default";
    EXPECT_EQ (raw (processor, "output"), 24.0f);
    EXPECT_EQ (raw (processor, "input"), -20.0f);
    // A NaN slot attribute is stored as 0, and mix 1e300, beyond the float range, must still be
    // stored as a finite value.
    EXPECT_EQ (processor.slotValues[1][slotIndex ("clarity")], 0.0f);
    EXPECT_TRUE (std::isfinite (processor.slotValues[1][slotIndex ("mix")]));

    processor.applySlot (1);
    for (auto* id : mv::slotParameterIds)
        EXPECT_TRUE (std::isfinite (raw (processor, id))) << id;
    // After slot B is applied, mix must read 100.
    EXPECT_EQ (raw (processor, "mix"), 100.0f);
}

TEST (StateBlob, NaNValueIsDroppedWhateverTheChildIsCalled)
{
    // The parameter tree matches a child to its parameter by its id alone, so the tag must not matter.
    for (const auto* tag : { "PARAM", "X", "param", "Other" })
    {
        SCOPED_TRACE (tag);
        // A prepared processor, so that the restored values can also be run through audio.
        enginetest::PreparedProcessor prepared (48000.0, 256);
        auto& processor = prepared.processor;
        setRaw (processor, "drive", 40.0f);
        setRaw (processor, "output", 6.0f);

        const auto child = [tag] (const char* id) { return juce::String ("<") + tag + " id=\"" + id + "\" value=\"nan\"/>"; };
        restore (processor, wrapXmlText (stateXml (child ("drive") + child ("output"))));

        // output was set to 6, and it too must go back to its default of 0 rather than keep 6.
        EXPECT_EQ (raw (processor, "drive"), 0.0f) << "back to its default";
        EXPECT_EQ (raw (processor, "output"), 0.0f) << "back to its default";

        // Rendering 1024 samples in blocks of 256 checks that no NaN reached the signal path.
        auto audio = enginetest::makeProgramme (2, 1024, 48000.0);
        enginetest::render (processor, audio, 256);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < audio.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (audio.getSample (ch, i))) << ch << " " << i;

        // The resaved text must contain no NaN anywhere, neither in the parameters nor in the
        // slots.
        const auto saved = xmlOf (save (processor))->toString();
        EXPECT_FALSE (saved.containsIgnoreCase ("nan")) << saved;
    }
}

TEST (StateBlob, NumbersAreWrittenAndReadTheSameUnderADecimalCommaLocale)
{
    PelvoTirelAudioProcessor source;
    makeDistinctive (source);
    const auto classicBlob = save (source);

    // The comma-decimal locale stays in force until the end of the test.
    const testsupport::ScopedCommaDecimalLocale commaDecimal;
    // If the locale did not take hold, the comparisons below would pass trivially, so this guards
    // against that.
    ASSERT_NE (juce::var (-4.5).toString(), "-4.5") << "the global locale must reach juce::var for this test to mean anything";

    // Saving under the comma locale must still write dots, so the bytes must match the earlier
    // save.
    EXPECT_EQ (save (source), classicBlob) << "the same bytes as under the classic locale:\n"
                                           << xmlOf (save (source))->toString() << "\n" << xmlOf (classicBlob)->toString();

    PelvoTirelAudioProcessor target;
    // The blob saved under the classic locale is read back under the comma locale; a parser that
    // depended on the locale would misread −2.7 or 0.33.
    restore (target, classicBlob);
    EXPECT_TRUE (EngineSnapshot::of (target) == EngineSnapshot::of (source));
    EXPECT_FLOAT_EQ (raw (target, "ceiling"), -2.7f);
    EXPECT_FLOAT_EQ (raw (target, "clarityfreq"), 0.33f);
    EXPECT_FLOAT_EQ (target.slotValues[0][slotIndex ("airfreq")], 15000.0f);
    EXPECT_FLOAT_EQ (target.slotValues[0][slotIndex ("input")], -4.5f);
    EXPECT_EQ (save (target), classicBlob);
}

TEST (StateBlob, MalformedBlobsChangeNothing)
{
    PelvoTirelAudioProcessor reference;
    makeDistinctive (reference);
    const auto good = save (reference);

    // Overwrites four bytes at the given offset with the value in little-endian order, the byte
    // order of the header fields.
    auto withInt = [&] (size_t offset, uint32_t value) {
        auto copy = good;
        value = juce::ByteOrder::swapIfBigEndian (value);
        copy.copyFrom (&value, offset, 4);
        return copy;
    };

    struct Case
    {
        const char* name;
        juce::MemoryBlock blob;
    };
    // Eight bytes is a header with no text and nine adds a single byte. 0x80000000 read as a
    // signed length is negative and 0xffffffff is −1. The other cases cover truncation, text that
    // is not XML or not well formed, another root tag or only a prefix of it, and invalid UTF-8.
    const Case cases[] = {
        { "empty", {} },
        { "eight bytes", juce::MemoryBlock (good.getData(), 8) },
        { "nine bytes", juce::MemoryBlock (good.getData(), 9) },
        { "wrong magic", withInt (0, 0x21324357) },
        { "length zero", withInt (4, 0) },
        { "negative length", withInt (4, 0x80000000u) },
        { "length minus one", withInt (4, 0xffffffffu) },
        { "cut in the middle", juce::MemoryBlock (good.getData(), good.getSize() / 2) },
        { "not xml", wrapXmlText ("this is not xml at all") },
        { "unclosed element", wrapXmlText ("<ParametersRv2><PARAM id=\"drive\" value=\"3\">") },
        { "other root", wrapXmlText (stateXml (param ("drive", "3.0"), "aiAnalysisDurationSeconds=\"1\"", "OtherState")) },
        { "prefix of the root", wrapXmlText (stateXml (param ("drive", "3.0"), {}, "ParametersRv")) },
        { "broken encoding", [] {
              // The Note attribute provides the "xx" that std::search is sure to find.
              auto blob = wrapXmlText (stateXml (param ("drive", "3.0") + "<Note text=\"xx\"/>"));
              auto* begin = static_cast<char*> (blob.getData());
              const char marker[] = "xx";
              *std::search (begin, begin + blob.getSize(), marker, marker + 2) = (char) 0xc2; // a lead byte, then 'x'
              return blob;
          }() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PelvoTirelAudioProcessor processor;
        // Each case starts from the good blob, so any change made by the bad blob shows in the
        // snapshot.
        restore (processor, good);
        const auto before = EngineSnapshot::of (processor);
        restore (processor, c.blob);
        EXPECT_TRUE (EngineSnapshot::of (processor) == before);
    }

    // A null pointer with a size is refused as well.
    PelvoTirelAudioProcessor processor;
    const auto before = EngineSnapshot::of (processor);
    processor.setStateInformation (nullptr, 100);
    EXPECT_TRUE (EngineSnapshot::of (processor) == before);
}

TEST (StateBlob, LengthFieldLimitsTheTextThatIsRead)
{
    // Extra bytes after the announced text are ignored; a length beyond the blob reads what is there.
    PelvoTirelAudioProcessor source;
    setRaw (source, "drive", 17.0f);
    auto blob = save (source);
    // sizeof includes the string's terminating zero, so the appended junk ends in a zero byte.
    const char junk[] = "<<<garbage>>>";
    blob.append (junk, sizeof (junk));

    PelvoTirelAudioProcessor target;
    restore (target, blob);
    EXPECT_FLOAT_EQ (raw (target, "drive"), 17.0f);

    auto longer = save (source);
    // The length field now announces four times the blob's size; the restore must stop at the
    // blob's end and still find drive 17.
    const uint32_t tooLong = (uint32_t) longer.getSize() * 4;
    longer.copyFrom (&tooLong, 4, 4);
    PelvoTirelAudioProcessor other;
    restore (other, longer);
    EXPECT_FLOAT_EQ (raw (other, "drive"), 17.0f);
}

TEST (StateBlob, CutOffMultiByteCharacterIsReadSafely)
{
    // A blob that ends inside a UTF-8 sequence, in a buffer of exactly its own size: neither the text
    // decoder nor the XML reader may read beyond it (AddressSanitizer checks this run). Once inside a
    // quoted value and once behind a complete document.
    const char* texts[] = { "<ParametersRv2><PARAM id=\"drive\" value=\"5.0",
                            "<ParametersRv2><PARAM id=\"drive\" value=\"5.0\"/></ParametersRv2>" };
    for (const std::string text : texts)
    {
        // 0xc3, 0xe2 and 0xf0 start two-, three- and four-byte UTF-8 sequences, so one, two or
        // three continuation bytes are missing.
        for (const uint8_t lead : { 0xc3, 0xe2, 0xf0 })
        {
            // The buffer holds the header, the text, and a lead byte where the terminator would
            // be. The length counts the text plus that byte, so the announced text ends inside a
            // character.
            std::vector<uint8_t> bytes (8 + text.size() + 1);
            const uint32_t magic = 0x21324356, length = (uint32_t) text.size() + 1;
            std::memcpy (bytes.data(), &magic, 4);
            std::memcpy (bytes.data() + 4, &length, 4);
            std::memcpy (bytes.data() + 8, text.data(), text.size());
            bytes.back() = lead;

            PelvoTirelAudioProcessor processor;
            const auto before = EngineSnapshot::of (processor);
            processor.setStateInformation (bytes.data(), (int) bytes.size());
            EXPECT_TRUE (EngineSnapshot::of (processor) == before) << "a cut-off character is not well-formed XML";
        }
    }
}

TEST (StateBlob, RestoringLeavesTheAnalysisAlone)
{
    PelvoTirelAudioProcessor source;
    const auto blob = save (source);

    PelvoTirelAudioProcessor processor;
    processor.startAnalysis();
    processor.analysisProgress.store (0.25f);
    processor.analysisResults.fill (3.0f);
    // Restoring must not touch the capture: the pending request, the listening state, the progress
    // of 0.25 and the results filled with 3 must all survive.
    restore (processor, blob);

    EXPECT_TRUE (processor.analysisRequest.load());
    EXPECT_EQ (processor.analysisState.load(), mv::listening);
    EXPECT_EQ (processor.analysisProgress.load(), 0.25f);
    EXPECT_EQ (processor.analysisResults[12], 3.0f);
}
