#include "editor/Editor.h"

#include <array>

#include "editor/PanelLayout.h"
#include "editor/PanelText.h"
#include "processor/Processor.h"

namespace
{
    using Levels = std::array<float, Engine::numMeters>;

    /** Colour and font are set anew before every text; a text too wide ends in an ellipsis.
        Glyphs stay inside their box but for a pixel or two of overhang. */
    void drawText (juce::Graphics& g, const panel::Text& line, const juce::String& text)
    {
        if (! g.clipRegionIntersects (line.box.rect().expanded (4.0f).getSmallestIntegerContainer()))
            return;

        g.setColour (juce::Colour (line.colour));
        g.setFont (juce::Font (line.height));
        g.drawText (text, line.box.rect(), line.justification, true);
    }

    void drawText (juce::Graphics& g, const panel::Text& line)
    {
        drawText (g, line, line.text);
    }

    /** Only the lines that cross the clip, each drawn whole. */
    void drawGrid (juce::Graphics& g)
    {
        namespace grid = panel::grid;
        g.setColour (juce::Colour (panel::colours::grid));

        for (int x = grid::left; x <= grid::right; x += grid::step)
            if (g.clipRegionIntersects ({ x, grid::top, 1, grid::verticalBottom - grid::top }))
                g.drawVerticalLine (x, (float) grid::top, (float) grid::verticalBottom);

        for (int y = grid::top; y <= grid::lastHorizontal; y += grid::step)
            if (g.clipRegionIntersects ({ grid::left, y, grid::right - grid::left, 1 }))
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

    /** Shown, and bright with travelling dots. Written so that a NaN level counts as silent. */
    bool isLive (const panel::Route& route, const Settings& settings, const Levels& levels) noexcept
    {
        return ! (route.parallelOnly && settings.series) && levelOf (route, settings, levels) > panel::cables::liveThreshold;
    }

    juce::Point<float> endOf (const panel::Route& route, bool series) noexcept
    {
        return series ? route.seriesTo : route.to;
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

    /** Bands where the panel paints long runs of partly covered pixels in a row: along the
        straight cables and the cards' top and bottom edges, each from a little before the
        left end, where nothing runs across. */
    juce::RectangleList<int> horizontalRuns()
    {
        juce::RectangleList<int> bands;

        for (const auto& route : panel::routes)
            for (const auto end : { route.to, route.seriesTo })
                if (end.y == route.from.y)
                    bands.addWithoutMerging (juce::Rectangle<float>::leftTopRightBottom (route.from.x - 3.0f, route.from.y - 3.0f, end.x, end.y + 3.0f)
                                                 .getSmallestIntegerContainer());

        for (const auto& entry : panel::cards)
            for (const auto y : { entry.box.y, entry.box.y + entry.box.h })
                bands.addWithoutMerging (juce::Rectangle<float> (entry.box.x - 3.0f, y - 2.0f, entry.box.w + 3.0f, 4.0f).getSmallestIntegerContainer());

        return bands;
    }

    /** The framework blends the first pixel after a clip's left edge a little differently
        than the same pixel inside a run, so no repainted area may begin inside a long run:
        where one would, the band's rows are repainted from the band's start. */
    void startRunsWhole (juce::RectangleList<int>& areas)
    {
        static const auto bands = horizontalRuns();

        for (bool added = true; added;)
        {
            added = false;
            const auto before = areas;

            for (const auto& area : before)
                for (const auto& band : bands)
                    if (area.intersects (band) && area.getX() > band.getX())
                    {
                        const auto strip = juce::Rectangle<int>::leftTopRightBottom (band.getX(), juce::jmax (area.getY(), band.getY()),
                                                                                     area.getX(), juce::jmin (area.getBottom(), band.getBottom()));
                        if (! areas.containsRectangle (strip))
                        {
                            areas.add (strip);
                            added = true;
                        }
                    }
        }
    }

    /** Everything the routing can change: the status line and the band of cables and cards. */
    const juce::Rectangle<int> routingArea { 0, 94, 1180, 432 };
    const juce::Rectangle<int> readoutArea = panel::lfoReadoutText.box.rect().getSmallestIntegerContainer().expanded (4);
}

void Editor::paint (juce::Graphics& g)
{
    paintedScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    paintPanel (g);
}

Editor::PanelValues Editor::readValues() const
{
    PanelValues v { processor.snapshot(), {} };
    for (size_t k = 0; k < v.levels.size(); ++k)
        v.levels[k] = (*levels)[k].load();
    return v;
}

void Editor::nextFrame()
{
    const auto next = readValues();
    repaintChanges (values, shownTime, next, animationTime);
    values = next;
    shownTime = animationTime;
}

void Editor::repaintChanges (const PanelValues& before, float timeBefore, const PanelValues& after, float timeAfter)
{
    const auto& [was, levelsBefore] = before;
    const auto& [now, levelsAfter] = after;
    const bool routingChanged = was.series != now.series || was.bypass != now.bypass;
    juce::RectangleList<int> areas;

    if (routingChanged)
        areas.add (routingArea);

    if (was.rate != now.rate || was.motion != now.motion)
        areas.add (readoutArea);

    for (const auto& route : panel::routes)
    {
        const bool liveBefore = isLive (route, was, levelsBefore), liveAfter = isLive (route, now, levelsAfter);

        if (liveBefore != liveAfter && ! routingChanged)
            areas.add (cableArea (route.from, endOf (route, now.series)));

        if (timeBefore == timeAfter && liveBefore == liveAfter)
            continue;

        // Each dot's old place and its new one, as one area: fewer for the framework to clip against.
        const auto old = dots (route.from, endOf (route, was.series), timeBefore);
        const auto next = dots (route.from, endOf (route, now.series), timeAfter);
        for (size_t k = 0; k < old.size(); ++k)
        {
            const auto oldPlace = liveBefore ? old[k].expanded (1.0f) : juce::Rectangle<float>();
            const auto newPlace = liveAfter ? next[k].expanded (1.0f) : juce::Rectangle<float>();
            if (! (oldPlace.isEmpty() && newPlace.isEmpty()))
                areas.add (oldPlace.getUnion (newPlace).getSmallestIntegerContainer());
        }
    }

    for (const auto& entry : panel::cards)
    {
        const auto box = entry.box.rect();

        if (timeBefore != timeAfter)
            areas.add (waveArea (box).getSmallestIntegerContainer());

        const auto barBefore = barOf (box, levelsBefore[(size_t) entry.meter]), barAfter = barOf (box, levelsAfter[(size_t) entry.meter]);
        if (barBefore != barAfter)
            areas.add (barBefore.getUnion (barAfter).getSmallestIntegerContainer());
    }

    if (areas.isEmpty())
        return;

    startRunsWhole (areas);

    // The window then paints from its top left corner, as a painting of all of it does (one
    // painted at an offset may round its edges differently), and every row of the clip
    // reaches the right edge, which narrowClip relies on.
    areas.add (getLocalBounds().withSize (1, 1));
    areas.add (getLocalBounds().removeFromRight (1));

    for (const auto& area : areas)
        repaint (area);
}

// The framework clips a shape against every rectangle of the region inside the clip's
// bounds: for the smallest dot, against all of it. Narrowed to the shape's bounds, only
// what the shape can meet is left; the rightmost column in the same rows, which the window
// always repaints, keeps the bounds' right edge where the window's own is.
bool Editor::narrowClip (juce::Graphics& g, juce::Rectangle<int> area) const
{
    juce::RectangleList<int> narrowed (area);
    narrowed.addWithoutMerging (area.withLeft (getWidth() - 1).withRight (getWidth()));
    return g.reduceClipRegion (narrowed);
}

void Editor::fillEllipseWithin (juce::Graphics& g, juce::Rectangle<float> ellipse) const
{
    juce::Graphics::ScopedSaveState saved (g);
    if (narrowClip (g, ellipse.getSmallestIntegerContainer().expanded (1)))
        g.fillEllipse (ellipse);
}

void Editor::paintPanel (juce::Graphics& g) const
{
    g.fillAll (juce::Colour (panel::colours::background));
    drawGrid (g);

    for (const auto& line : panel::headerTexts)
        drawText (g, line);

    const auto& [settings, levels] = values;

    drawText (g, panel::statusLine (settings.bypass));

    for (const auto& route : panel::routes)
        if (! (route.parallelOnly && settings.series))
            cable (g, route.from, endOf (route, settings.series), juce::Colour (route.colour), levelOf (route, settings, levels));

    // The title becomes a string only for a card inside the clip.
    for (const auto& entry : panel::cards)
        if (g.clipRegionIntersects (entry.box.rect().expanded (2.0f).getSmallestIntegerContainer()))
            card (g, entry.title, entry.box.rect(), juce::Colour (entry.colour), entry.signature, levels[(size_t) entry.meter]);

    g.setColour (juce::Colour (palette::silver));
    fillEllipseWithin (g, panel::mixNode.rect());
    drawText (g, panel::mixText);

    drawText (g, panel::lfoText);
    if (g.clipRegionIntersects (panel::lfoReadoutText.box.rect().expanded (4.0f).getSmallestIntegerContainer()))
        drawText (g, panel::lfoReadoutText, panel::lfoReadout (settings.rate, settings.motion));
    drawText (g, panel::legendText);

    g.setColour (juce::Colour (panel::colours::separator));
    g.drawHorizontalLine (panel::separatorY, (float) panel::grid::left, (float) panel::grid::right);

    drawCaptions (g);

    for (const auto& line : panel::footerTexts)
        drawText (g, line);
}
