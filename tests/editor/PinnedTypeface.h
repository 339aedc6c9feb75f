#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** While it lives, text in the default sans-serif is drawn in one face, whatever else the
    machine has installed. JUCE picks the default family from its own list of preferred ones,
    the first one installed (Liberation Sans comes before DejaVu Sans), and a plain font then
    takes the family's "Regular" face, or where it has none (DejaVu's regular face is "Book")
    the first face found, which fonts-dejavu-extra makes a condensed one. So the face is named
    whole. It works through the default look-and-feel, which resolves every font that names
    no typeface of its own; pin it before anything paints text (see PinnedTypeface.cpp).
*/
class PinnedTypeface
{
public:
    static constexpr const char* family = "DejaVu Sans";
    static constexpr const char* style = "Book";

    PinnedTypeface()
    {
        look.setDefaultSansSerifTypeface (juce::Font (family, style, 12.0f).getTypefacePtr());
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        // Fonts resolved before now are cached under the default name.
        juce::Typeface::clearTypefaceCache();
    }

    ~PinnedTypeface()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    /** The face that a plain font is drawn in now, "family style": the pinned one, unless it is not installed. */
    static juce::String resolved()
    {
        const auto typeface = juce::Font (12.0f).getTypefacePtr();
        return typeface->getName() + " " + typeface->getStyle();
    }

    static juce::String pinned()   { return juce::String (family) + " " + style; }

    PinnedTypeface (const PinnedTypeface&) = delete;
    PinnedTypeface& operator= (const PinnedTypeface&) = delete;

private:
    juce::LookAndFeel_V4 look;
};
