#include "processor/Processor.h"

#include <cmath>
#include <string_view>

void Processor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = parameterTree.copyState();

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

namespace
{
    /*  The framework's reader takes the text inside the wrapper as UTF-8 without
        checking it, and its parser then reads past the end of a string that ends
        inside a multi-byte sequence. Its parser also never returns from a processing
        instruction inside an element when text follows it ("<a><?x?>text</a>"), which
        would hang the app on loading such a file. A state file can hold anything:
        check first. This system never writes a processing instruction; one before the
        root element (an XML declaration) is left to the parser, which reads it.
    */
    bool parsesSafely (const void* data, int sizeInBytes)
    {
        if (data == nullptr || sizeInBytes <= 8)
            return true;   // too short: the reader itself refuses it

        const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
        const auto bytes = juce::jmin (sizeInBytes - 8, length);

        if (bytes <= 0)
            return true;

        const std::string_view text (static_cast<const char*> (data) + 8, (size_t) bytes);

        if (! juce::CharPointer_UTF8::isValidString (text.data(), bytes))
            return false;

        for (auto tag = text.find ('<'); tag != std::string_view::npos; tag = text.find ('<', tag + 1))
            if (tag + 1 < text.size() && text[tag + 1] != '?' && text[tag + 1] != '!')
                return text.find ("<?", tag) == std::string_view::npos;   // from the root element on

        return true;
    }
}

void Processor::setStateInformation (const void* data, int sizeInBytes)
{
    // Foreign or broken data is ignored without a message.
    loadState (data, sizeInBytes);
}

bool Processor::loadState (const void* data, int sizeInBytes)
{
    if (! parsesSafely (data, sizeInBytes))
        return false;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    // The root must match with its letter case (XmlElement::hasTagName would ignore case).
    if (xml == nullptr || xml->getTagName() != parameterTree.state.getType().toString())
        return false;

    auto loaded = juce::ValueTree::fromXml (*xml);
    completeForEveryParameter (loaded);
    parameterTree.replaceState (loaded);
    return true;
}

/*  The tree would append an empty child for a parameter that the loaded state
    lacks, which resets the parameter to its default and keeps saving the child
    without a value. Instead a missing child carries the current value, and a
    child without a value carries the default, so every saved child has one.
    A value that is not a finite number ("nan", "inf", "1e999") counts as no value:
    it would otherwise reach the parameter, and the engine, as it stands.
    The tree reads every child that names a parameter, whatever its tag, and the
    last one wins, so every such child is completed, not only the first.
*/
void Processor::completeForEveryParameter (juce::ValueTree& loaded) const
{
    for (auto* parameter : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr)
            continue;

        bool found = false;

        for (auto child : loaded)
        {
            if (child.getProperty ("id").toString() != ranged->paramID)
                continue;

            found = true;

            if (! child.hasProperty ("value") || ! std::isfinite ((double) child.getProperty ("value")))
                child.setProperty ("value", ranged->convertFrom0to1 (ranged->getDefaultValue()), nullptr);
        }

        if (! found)
        {
            juce::ValueTree child ("PARAM");
            child.setProperty ("id", ranged->paramID, nullptr);
            child.setProperty ("value", parameterTree.getRawParameterValue (ranged->paramID)->load(), nullptr);
            loaded.appendChild (child, nullptr);
        }
    }
}
