#include "editor/Editor.h"

#include <array>
#include <tuple>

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
        if (! line.box.rect().expanded (4.0f).intersects (g.getClipBounds().toFloat()))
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
        const auto clip = g.getClipBounds();
        g.setColour (juce::Colour (panel::colours::grid));

        if (clip.getY() < grid::verticalBottom && clip.getBottom() > grid::top)
            for (int x = grid::left; x <= grid::right; x += grid::step)
                if (x >= clip.getX() && x < clip.getRight())
                    g.drawVerticalLine (x, (float) grid::top, (float) grid::verticalBottom);

        if (clip.getX() < grid::right && clip.getRight() > grid::left)
            for (int y = grid::top; y <= grid::lastHorizontal; y += grid::step)
                if (y >= clip.getY() && y < clip.getBottom())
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

    /** Everything the routing can change: the status line and the band of cables and cards. */
    const juce::Rectangle<int> routingArea { 0, 94, 1180, 432 };
    const juce::Rectangle<int> readoutArea = panel::lfoReadoutText.box.rect().getSmallestIntegerContainer().expanded (4);
}

void Editor::paint (juce::Graphics& g)
{
    values = readValues();

    if (referencePainting || ! still.prepare (g.getInternalContext().getPhysicalPixelScaleFactor()))
    {
        paintPanel (g, Layer::all);
        return;
    }

    const auto inputs = inputsOf (values);
    if (! (inputs == shown))
    {
        if (inputs.series != shown.series || inputs.bypass != shown.bypass || inputs.live != shown.live)
            still.panelChanged (routingArea);

        still.panelChanged (readoutArea);
        shown = inputs;
    }

    still.refresh ([this] (juce::Graphics& layer) { paintPanel (layer, Layer::still); },
                   [this] (juce::Graphics& layer) { paintControls (layer); },
                   controlBounds);
    still.showPanel (g, getLocalBounds());
    paintMoving (g);
}

Editor::PanelValues Editor::readValues() const
{
    PanelValues v { processor.snapshot(), {} };
    for (size_t k = 0; k < v.levels.size(); ++k)
        v.levels[k] = (*levels)[k].load();
    return v;
}

Editor::PanelInputs Editor::inputsOf (const PanelValues& v) const
{
    static_assert (panel::numRoutes == std::tuple_size<decltype (PanelInputs::live)>::value);
    const auto& [settings, levels] = v;

    PanelInputs inputs;
    inputs.series = settings.series;
    inputs.bypass = settings.bypass;
    inputs.rate = settings.rate;
    inputs.motion = settings.motion;

    for (int i = 0; i < panel::numRoutes; ++i)
        inputs.live[(size_t) i] = levelOf (panel::routes[i], settings, levels) > panel::cables::liveThreshold;

    return inputs;
}

/** Over the still panel: the travelling dots, then the waves and bars, which nothing
    covers and which come after the cables. */
void Editor::paintMoving (juce::Graphics& g) const
{
    const auto& [settings, levels] = values;
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    // Dots close together share one area, so that no area's edge runs through another's dot.
    struct Area
    {
        juce::Rectangle<int> bounds;
        juce::Rectangle<float> dot;
        int route, dots;
    };

    std::array<Area, panel::numRoutes * panel::cables::numDots> areas;
    size_t count = 0;

    for (int r = 0; r < panel::numRoutes; ++r)
    {
        const auto& route = panel::routes[r];
        if ((route.parallelOnly && settings.series) || ! (levelOf (route, settings, levels) > panel::cables::liveThreshold))
            continue;

        for (const auto& dot : dots (route.from, settings.series ? route.seriesTo : route.to, scale))
        {
            Area area { still.aligned (dot.getSmallestIntegerContainer().expanded (1)), dot, r, 1 };

            for (size_t i = 0; i < count;)
            {
                if (areas[i].bounds.expanded (3 * still.alignment() + 1).intersects (area.bounds))
                {
                    area = { area.bounds.getUnion (areas[i].bounds), dot, juce::jmax (r, areas[i].route), area.dots + areas[i].dots };
                    areas[i] = areas[--count];
                    i = 0;
                }
                else
                {
                    ++i;
                }
            }

            areas[count++] = area;
        }
    }

    // A lone dot that nothing painted after its cable meets lies on the still panel as it
    // lay on the panel painted so far; any other area is painted again whole.
    for (size_t i = 0; i < count; ++i)
    {
        const auto& area = areas[i];

        if (area.dots == 1 && ! coveredAfter (area.route, area.bounds.toFloat(), scale))
        {
            g.setColour (juce::Colour (panel::routes[area.route].colour).withAlpha (panel::cables::brightAlpha));
            g.fillEllipse (area.dot);
        }
        else
        {
            repaintAround (g, area.bounds);
        }
    }

    for (const auto& entry : panel::cards)
    {
        wave (g, entry.box.rect(), juce::Colour (entry.colour), entry.signature);
        bar (g, entry.box.rect(), juce::Colour (entry.colour), levels[(size_t) entry.meter]);
    }
}

/** Whether anything the panel paints after cable `route` and its dots can touch `area`:
    a later cable or its dots, a card, the mix node or a text of the routing band. */
bool Editor::coveredAfter (int route, juce::Rectangle<float> area, float scale) const
{
    const bool series = values.settings.series;

    for (int r = route + 1; r < panel::numRoutes; ++r)
    {
        const auto& later = panel::routes[r];
        if (! (later.parallelOnly && series)
            && cableShapes.get (later.from, series ? later.seriesTo : later.to, scale).touches (area.expanded (panel::cables::dotDiameter)))
            return true;
    }

    for (const auto& entry : panel::cards)
        if (entry.box.rect().expanded (2.0f).intersects (area))
            return true;

    for (const auto* line : { &panel::mixText, &panel::lfoText, &panel::lfoReadoutText, &panel::legendText })
        if (line->box.rect().expanded (4.0f).intersects (area))
            return true;

    return panel::mixNode.rect().expanded (2.0f).intersects (area);
}

/** The whole panel again inside `area`, since later cables, cards and the mix node may
    cover a dot (the waves and bars follow). Shapes that leave a clip give its outermost pixels a little more or less
    cover than they get unclipped, so the clip takes a ring more (free of dots), which
    the still panel then restores. */
void Editor::repaintAround (juce::Graphics& g, juce::Rectangle<int> area) const
{
    const int n = still.alignment();
    const auto outer = area.expanded (n);
    {
        juce::Graphics::ScopedSaveState saved (g);
        if (g.reduceClipRegion (outer))
            paintPanel (g, Layer::stillAndDots);
    }

    for (const auto& ring : { outer.withHeight (n), outer.withTop (area.getBottom()),
                              area.withX (outer.getX()).withWidth (n), area.withX (area.getRight()).withWidth (n) })
        still.showPanel (g, ring);
}

void Editor::paintPanel (juce::Graphics& g, Layer layer) const
{
    g.fillAll (juce::Colour (panel::colours::background));
    drawGrid (g);

    for (const auto& line : panel::headerTexts)
        drawText (g, line);

    const auto& [settings, levels] = values;

    drawText (g, panel::statusLine (settings.bypass));

    for (const auto& route : panel::routes)
        if (! (route.parallelOnly && settings.series))
            cable (g, route.from, settings.series ? route.seriesTo : route.to, juce::Colour (route.colour),
                   levelOf (route, settings, levels), layer);

    // The title becomes a string only for a card inside the clip.
    for (const auto& entry : panel::cards)
        if (entry.box.rect().expanded (2.0f).intersects (g.getClipBounds().toFloat()))
            card (g, entry.title, entry.box.rect(), juce::Colour (entry.colour), entry.signature,
              levels[(size_t) entry.meter], layer);

    g.setColour (juce::Colour (palette::silver));
    g.fillEllipse (panel::mixNode.rect());
    drawText (g, panel::mixText);

    drawText (g, panel::lfoText);
    if (panel::lfoReadoutText.box.rect().expanded (4.0f).intersects (g.getClipBounds().toFloat()))
        drawText (g, panel::lfoReadoutText, panel::lfoReadout (settings.rate, settings.motion));
    drawText (g, panel::legendText);

    g.setColour (juce::Colour (panel::colours::separator));
    g.drawHorizontalLine (panel::separatorY, (float) panel::grid::left, (float) panel::grid::right);

    drawCaptions (g);

    for (const auto& line : panel::footerTexts)
        drawText (g, line);
}
