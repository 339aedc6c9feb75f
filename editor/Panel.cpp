#include "editor/Editor.h"

#include <array>

#include "editor/PanelLayout.h"
#include "editor/PanelText.h"
#include "processor/Processor.h"

namespace
{
    using Levels = std::array<float, Engine::numMeters>;

    /** Colour and font are set anew before every text; a text too wide ends in an ellipsis. */
    void drawText (juce::Graphics& g, const panel::Text& line, const juce::String& text)
    {
        g.setColour (juce::Colour (line.colour));
        g.setFont (juce::Font (line.height));
        g.drawText (text, line.box.rect(), line.justification, true);
    }

    void drawText (juce::Graphics& g, const panel::Text& line)
    {
        drawText (g, line, line.text);
    }

    void drawGrid (juce::Graphics& g)
    {
        namespace grid = panel::grid;
        g.setColour (juce::Colour (panel::colours::grid));

        for (int x = grid::left; x <= grid::right; x += grid::step)
            g.drawVerticalLine (x, (float) grid::top, (float) grid::verticalBottom);

        for (int y = grid::top; y <= grid::lastHorizontal; y += grid::step)
            g.drawHorizontalLine (y, (float) grid::left, (float) grid::right);
    }

    /** The dry cable carries the input scaled by the dry share, or all of it while bypassed. */
    float levelOf (const panel::Route& route, const Settings& settings, const Levels& levels) noexcept
    {
        const float level = levels[(size_t) route.meter];

        if (route.dry && ! settings.bypass)
            return level * (1.0f - settings.mix);

        return level;
    }

    void drawCaptions (juce::Graphics& g)
    {
        namespace c = panel::captions;

        for (int i = 0; i < params::numKnobs; ++i)
        {
            const panel::Text caption { labels[i], accents[i], c::height,
                                        { c::left + c::pitch * (float) i, c::y, c::w, c::h }, juce::Justification::centred };
            drawText (g, caption);
        }
    }
}

void Editor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (panel::colours::background));
    drawGrid (g);

    for (const auto& line : panel::headerTexts)
        drawText (g, line);

    const Settings settings = processor.snapshot();

    Levels levels;
    for (size_t k = 0; k < levels.size(); ++k)
        levels[k] = processor.engine.meters[k].load();

    drawText (g, panel::statusLine (settings.bypass));

    for (const auto& route : panel::routes)
        if (! (route.parallelOnly && settings.series))
            cable (g, route.from, settings.series ? route.seriesTo : route.to, juce::Colour (route.colour),
                   levelOf (route, settings, levels));

    for (const auto& entry : panel::cards)
        card (g, entry.title, entry.box.rect(), juce::Colour (entry.colour), entry.signature,
              levels[(size_t) entry.meter]);

    g.setColour (juce::Colour (palette::silver));
    g.fillEllipse (panel::mixNode.rect());
    drawText (g, panel::mixText);

    drawText (g, panel::lfoText);
    drawText (g, panel::lfoReadoutText, panel::lfoReadout (settings.rate, settings.motion));
    drawText (g, panel::legendText);

    g.setColour (juce::Colour (panel::colours::separator));
    g.drawHorizontalLine (panel::separatorY, (float) panel::grid::left, (float) panel::grid::right);

    drawCaptions (g);

    for (const auto& line : panel::footerTexts)
        drawText (g, line);
}
