#include "editor/Panel.h"

#include "editor/Cable.h"
#include "editor/Card.h"
#include "editor/PanelLayout.h"
#include "editor/PanelText.h"
#include "editor/Routing.h"

namespace
{
    /** Colour and font are set anew before every text; a text too wide ends in an ellipsis.
        Glyphs stay inside their box but for a pixel or two of overhang. */
    juce::Rectangle<int> textArea (const panel::Text& line)
    {
        return line.box.rect().expanded (4.0f).getSmallestIntegerContainer();
    }

    void drawText (juce::Graphics& g, const panel::Text& line, const juce::String& text)
    {
        g.setColour (juce::Colour (line.colour));
        g.setFont (juce::Font (line.height));
        g.drawText (text, line.box.rect(), line.justification, true);
    }

    // Steps are skipped by the clip's bounds, read once: asking the renderer about each
    // step's area costs more than most steps that a small area meets.
    void drawText (juce::Graphics& g, juce::Rectangle<int> clip, const panel::Text& line)
    {
        if (clip.intersects (textArea (line)))
            drawText (g, line, line.text);
    }

    /** Only the lines that cross the clip, each drawn whole. */
    void drawGrid (juce::Graphics& g, juce::Rectangle<int> clip)
    {
        namespace grid = panel::grid;
        g.setColour (juce::Colour (panel::colours::grid));

        for (int x = grid::left; x <= grid::right; x += grid::step)
            if (clip.intersects (juce::Rectangle<int> { x, grid::top, 1, grid::verticalBottom - grid::top }))
                g.drawVerticalLine (x, (float) grid::top, (float) grid::verticalBottom);

        for (int y = grid::top; y <= grid::lastHorizontal; y += grid::step)
            if (clip.intersects (juce::Rectangle<int> { grid::left, y, grid::right - grid::left, 1 }))
                g.drawHorizontalLine (y, (float) grid::left, (float) grid::right);
    }

    const juce::Rectangle<int> separatorArea { panel::grid::left, panel::separatorY, panel::grid::right - panel::grid::left, 1 };
    const juce::Rectangle<int> mixNodeArea = panel::mixNode.rect().getSmallestIntegerContainer().expanded (1);

    panel::Text caption (int i) noexcept
    {
        namespace c = panel::captions;
        return { labels[i], accents[i], c::height, { c::left + c::pitch * (float) i, c::y, c::w, c::h }, juce::Justification::centred };
    }

    /** The still steps painted after every card, by where they can paint. */
    std::vector<juce::Rectangle<int>> lastStillAreas()
    {
        std::vector<juce::Rectangle<int>> areas { mixNodeArea, textArea (panel::mixText), textArea (panel::lfoText),
                                                  textArea (panel::lfoReadoutText), textArea (panel::legendText), separatorArea };
        for (int i = 0; i < params::numKnobs; ++i)
            areas.push_back (textArea (caption (i)));
        for (const auto& line : panel::footerTexts)
            areas.push_back (textArea (line));
        return areas;
    }

    juce::Colour colourOf (const panel::Route& route)   { return juce::Colour (route.colour); }

    // The painting order: each cable's strokes then its dots, then each card's box, wave,
    // track and bar, then the steps after the cards.
    constexpr int cableOrder (int route, bool dots) noexcept   { return 2 * route + (dots ? 1 : 0); }
    constexpr int cardOrder (int card, int part) noexcept      { return 2 * panel::numRoutes + 4 * card + part; }
    constexpr int wavePart = 1, trackPart = 2, barPart = 3;
    constexpr int lastOrder = cardOrder ((int) std::size (panel::cards), 0);
}

const Cable::Dots& Panel::dotsOf (int route, const PanelState& state)
{
    if (dotsFound.time != state.time || dotsFound.series != state.series || dotsFound.scale != shapeScale)
    {
        dotsFound = { state.time, shapeScale, state.series, {} };
        for (int i = 0; i < panel::numRoutes; ++i)
            dotsFound.dots[(size_t) i] = Cable::dots (shapeOf (i, state.series), state.time);
    }

    return dotsFound.dots[(size_t) route];
}

const KeptOutline& Panel::waveOf (int card, float time)
{
    for (const auto& kept : waves)
        if (kept.time == time && kept.scale == shapeScale)
            return kept.outlines[(size_t) card];

    newestWaves = 1 - newestWaves;
    auto& fresh = waves[newestWaves];
    fresh.time = time;
    fresh.scale = shapeScale;
    fresh.outlines.clear();
    for (const auto& entry : panel::cards)
        fresh.outlines.emplace_back (Card (entry).wave (time, shapeScale), shapeScale);

    return fresh.outlines[(size_t) card];
}

juce::Rectangle<int> Panel::waveAreaOf (int card, float time)
{
    return Card::waveArea (waveOf (card, time), shapeScale, pixelWidth);
}

const Card::Shape& Panel::cardShapeOf (int card)
{
    // Painting from scratch builds the box and strokes the outline anew, as every frame once did.
    if (shapesFromScratch)
        return freshCard.emplace (Card (panel::cards[card]), shapeScale);

    if (cardShapesScale != shapeScale)
    {
        cardShapesScale = shapeScale;
        cardShapes.clear();
        for (const auto& entry : panel::cards)
            cardShapes.emplace_back (Card (entry), shapeScale);
    }

    return cardShapes[(size_t) card];
}

const CableShape& Panel::shapeOf (int route, bool series)
{
    const auto& r = panel::routes[route];
    const auto to = series ? r.seriesTo : r.to;

    // Painting from scratch builds the curve and its outlines anew, as every frame once did.
    if (shapesFromScratch)
        return fresh.emplace (r.from, to, shapeScale);

    return shapes.get (r.from, to, shapeScale);
}

void Panel::paint (juce::Graphics& g, const PanelState& state, Layer layer, const PixelArea* target)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    shapeScale = scale;
    if (target != nullptr)
        pixelWidth = target->pixels.width;

    const bool withMoving = layer == Layer::whole;
    const auto clip = g.getClipBounds();

    paintUnder (g, state, withMoving, target, clip);
    paintOver (g, state, withMoving, target, clip);
}

void Panel::paintUnder (juce::Graphics& g, const PanelState& state, bool withDots, const PixelArea* target, juce::Rectangle<int> clip)
{
    g.fillAll (juce::Colour (panel::colours::background));
    drawGrid (g, clip);

    for (const auto& line : panel::headerTexts)
        drawText (g, clip, line);

    drawText (g, clip, panel::statusLine (state.bypass));

    for (int i = 0; i < panel::numRoutes; ++i)
    {
        const auto& route = panel::routes[i];
        if (! routing::isShown (route, state.series))
            continue;

        const Cable cable (shapeOf (i, state.series), colourOf (route), routing::levelOf (route, state));
        cable.paintStill (g, target);
        if (withDots)
            cable.paintDots (g, dotsOf (i, state));
    }
}

void Panel::paintOver (juce::Graphics& g, const PanelState& state, bool withMoving, const PixelArea* target, juce::Rectangle<int> clip)
{
    for (int k = 0; k < (int) std::size (panel::cards); ++k)
    {
        const auto& entry = panel::cards[k];
        const Card card (entry);
        if (! clip.intersects (card.area()))
            continue;

        card.paintStill (g, cardShapeOf (k), target);
        if (withMoving)
            card.paintWave (g, waveOf (k, state.time), waveAreaOf (k, state.time), target);
        card.paintTrack (g);
        if (withMoving)
            card.paintBar (g, state.levels[(size_t) entry.meter]);
    }

    if (clip.intersects (mixNodeArea))
    {
        g.setColour (juce::Colour (palette::silver));
        g.fillEllipse (panel::mixNode.rect());
    }

    drawText (g, clip, panel::mixText);
    drawText (g, clip, panel::lfoText);
    if (clip.intersects (textArea (panel::lfoReadoutText)))
        drawText (g, panel::lfoReadoutText, panel::lfoReadout (state.rate, state.motion));
    drawText (g, clip, panel::legendText);

    g.setColour (juce::Colour (panel::colours::separator));
    g.drawHorizontalLine (panel::separatorY, (float) panel::grid::left, (float) panel::grid::right);

    for (int i = 0; i < params::numKnobs; ++i)
        drawText (g, clip, caption (i));

    for (const auto& line : panel::footerTexts)
        drawText (g, clip, line);
}

Panel::MovingList Panel::movingShapes (const PanelState& state)
{
    MovingList all;
    const auto add = [&all] (Moving::Kind kind, int index, int order, juce::Rectangle<float> shape, juce::Rectangle<int> bounds)
    {
        jassert (all.size < maxMoving);
        all.items[(size_t) all.size++] = { kind, index, order, shape, bounds };
    };

    for (int i = 0; i < panel::numRoutes; ++i)
        if (routing::isLive (panel::routes[i], state))
            for (const auto& dot : dotsOf (i, state))
                add (Moving::Kind::dot, i, cableOrder (i, true), dot, dot.expanded (1.0f).getSmallestIntegerContainer());

    for (int k = 0; k < (int) std::size (panel::cards); ++k)
    {
        const Card card (panel::cards[k]);
        const auto wave = waveAreaOf (k, state.time);
        add (Moving::Kind::wave, k, cardOrder (k, wavePart), wave.toFloat(), wave);

        const auto bar = card.bar (state.levels[(size_t) panel::cards[k].meter]);
        if (! bar.isEmpty())
            add (Moving::Kind::bar, k, cardOrder (k, barPart), bar, bar.getSmallestIntegerContainer());
    }

    return all;
}

std::optional<Panel::MovingList> Panel::composition (const MovingList& all, const PanelState& state, juce::Rectangle<int> area)
{
    // Two shapes whose bounds, grown by this, do not meet have no pixel in common at the
    // scale painted (an editor pixel is at least one physical pixel from a scale of 1 up).
    const int margin = shapeScale >= 1.0f ? 1 : 2;
    const auto reach = area.expanded (margin);
    MovingList list;
    bool inside = true;

    for (int n = 0; n < all.size; ++n)
    {
        auto moving = all.items[(size_t) n];
        if (moving.bounds.intersects (reach))
        {
            inside = inside && area.contains (moving.bounds);
            moving.bounds = moving.bounds.expanded (margin);
            list.items[(size_t) list.size++] = moving;
        }
    }

    if (! inside)
        return {};

    // Dots come in route order and cards after them, so the list is in painting order.
    // Painted over the still layer, a moving shape covers what a still step painted after it
    // would have covered: only where the two share no pixel is that the same.
    const auto coversLater = [&list] (int order, auto&& meets)
    {
        for (int n = 0; n < list.size && list.items[(size_t) n].order < order; ++n)
            if (meets (list.items[(size_t) n].bounds))
                return true;
        return false;
    };

    for (int i = 0; i < panel::numRoutes; ++i)
        if (routing::isShown (panel::routes[i], state.series))
        {
            const auto& shape = shapeOf (i, state.series);
            if (coversLater (cableOrder (i, false), [&shape] (juce::Rectangle<int> r) { return Cable::meets (shape, r); }))
                return {};
        }

    const auto meetsArea = [] (juce::Rectangle<int> still) { return [still] (juce::Rectangle<int> r) { return still.intersects (r); }; };

    for (int k = 0; k < (int) std::size (panel::cards); ++k)
    {
        const Card card (panel::cards[k]);
        if (coversLater (cardOrder (k, 0), meetsArea (card.area()))
            || coversLater (cardOrder (k, trackPart), meetsArea (card.track().getSmallestIntegerContainer())))
            return {};
    }

    static const auto lastAreas = lastStillAreas();
    for (const auto& still : lastAreas)
        if (coversLater (lastOrder, meetsArea (still)))
            return {};

    return list;
}

void Panel::paint (juce::Graphics& g, const PanelState& state, const MovingList& list, const PixelArea* target)
{
    for (int n = 0; n < list.size; ++n)
    {
        const auto& moving = list.items[(size_t) n];

        switch (moving.kind)
        {
            case Moving::Kind::dot:
                Cable::paintDot (g, colourOf (panel::routes[moving.index]), moving.shape);
                break;
            case Moving::Kind::wave:
                Card (panel::cards[moving.index]).paintWave (g, waveOf (moving.index, state.time), moving.bounds, target);
                break;
            case Moving::Kind::bar:
                Card (panel::cards[moving.index]).paintBar (g, state.levels[(size_t) panel::cards[moving.index].meter]);
                break;
        }
    }
}
