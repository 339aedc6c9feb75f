/*
 * Paints the whole signal-flow panel from one PanelState and works out which areas differ between
 * two states. Both jobs take their cable shapes from shapeOf() and their dots from dotsOf(), so
 * the areas asked for and the pixels painted rest on the same geometry. Painting goes from back to
 * front: background, grid, header and cables first, with the card faces cut out of the clip, then
 * the cards, the mix node and the remaining texts. Cards, shapes and dots are held in the order of
 * the layout tables, and one index serves both.
 */
#include "editor/Panel.h"

#include "editor/FlatPath.h"
#include "editor/PanelText.h"
#include "editor/Routing.h"

namespace
{
    /** Glyphs stay inside their box but for a pixel or two of overhang. */
    juce::Rectangle<int> textArea (const panel::Text& line)
    {
        // Four pixels are added on each side before rounding outwards: the read-out's box at (310,
        // 444), 225 by 20, gives (306, 440), 233 by 28. The clip test and the repaint areas both
        // use this, so they agree.
        return line.box.rect().expanded (4.0f).getSmallestIntegerContainer();
    }

    /** Colour and font are set anew before every text; a text too wide ends in an ellipsis. */
    void drawText (juce::Graphics& g, const panel::Text& line, const juce::String& text)
    {
        if (! g.clipRegionIntersects (textArea (line)))
            return;

        g.setColour (juce::Colour (line.colour));
        g.setFont (juce::Font (line.height));
        g.drawText (text, line.box.rect(), line.justification, true);
    }

    void drawText (juce::Graphics& g, const panel::Text& line)   { drawText (g, line, line.text); }

    void drawGrid (juce::Graphics& g)
    {
        namespace grid = panel::grid;
        g.setColour (juce::Colour (panel::colours::grid));

        // Both ends are included: x runs from 20 to 1160 in steps of 20, which makes 58 lines.
        for (int x = grid::left; x <= grid::right; x += grid::step)
            g.drawVerticalLine (x, (float) grid::top, (float) grid::verticalBottom);

        for (int y = grid::top; y <= grid::lastHorizontal; y += grid::step)
            g.drawHorizontalLine (y, (float) grid::left, (float) grid::right);
    }

    panel::Text caption (int i) noexcept
    {
        namespace c = panel::captions;
        // The caption takes its x and width from the knob, so it follows a change of pitch: knob 2
        // starts at 20 + 2 * 144 = 308.
        const auto knob = panel::controls::knob (i).toFloat();
        return { labels[i], accents[i], c::height, { knob.getX(), c::y, knob.getWidth(), c::h }, juce::Justification::centred };
    }

    constexpr int numCards = (int) std::size (panel::cards);

    const auto mixNodeArea = panel::mixNode.rect().expanded (2.0f).getSmallestIntegerContainer();
}

Panel::Panel()
{
    for (const auto& entry : panel::cards)
        cards.emplace_back (entry);

    for (const auto& route : panel::routes)
    {
        shapes.emplace_back (route.from, route.to);
        seriesShapes.emplace_back (route.from, route.seriesTo);
    }
}

CableShape& Panel::shapeOf (int route, bool series)
{
    // One shape, and one kept picture, for a cable that ends in the same place either way.
    const auto& r = panel::routes[route];
    // Only the route from delayAOut has two ends, the mix node in parallel and delayBIn in series;
    // every other route uses `shapes` either way.
    return (series && r.seriesTo != r.to ? seriesShapes : shapes)[(size_t) route];
}

const Cable::Dots& Panel::dotsOf (int route, const PanelState& state)
{
    // Dots depend on time and routing alone, so those two are the whole key; levels and the other
    // state may differ.
    for (const auto& f : found)
        if (f.time == state.time && f.series == state.series)
            return f.dots[(size_t) route];

    // A miss overwrites the entry that was not filled last, and fills it for every route at once.
    // The two entries let addChanges() switch between `before` and `after` without finding the
    // dots again for each route. A returned reference holds only until a later miss reuses its
    // entry.
    newest = 1 - newest;
    auto& f = found[newest];
    f.time = state.time;
    f.series = state.series;
    for (int i = 0; i < panel::numRoutes; ++i)
        f.dots[(size_t) i] = Cable::dots (shapeOf (i, state.series), state.time);

    return f.dots[(size_t) route];
}

void Panel::paint (juce::Graphics& g, const PanelState& state)
{
    {
        // Each card's face is opaque inside: nothing that it covers need be painted there.
        juce::Graphics::ScopedSaveState underCards (g);
        // The exclusion must end with this scope, or the cards painted below would be clipped out
        // of their own insides.
        for (int k = 0; k < numCards; ++k)
            g.excludeClipRegion (cards[(size_t) k].inside());

        g.fillAll (juce::Colour (panel::colours::background));
        drawGrid (g);

        for (const auto& line : panel::headerTexts)
            drawText (g, line);

        drawText (g, panel::statusLine (state.bypass));

        for (int i = 0; i < panel::numRoutes; ++i)
        {
            const auto& route = panel::routes[i];
            // The shape follows the routing, while a cable that is not live is still drawn, but
            // with empty dots.
            if (routing::isShown (route, state.series))
                Cable (shapeOf (i, state.series), juce::Colour (route.colour), routing::levelOf (route, state))
                    .paint (g, routing::isLive (route, state) ? dotsOf (i, state) : Cable::Dots {});
        }
    }

    for (int k = 0; k < numCards; ++k)
        cards[(size_t) k].paint (g, state.time, state.levels[(size_t) panel::cards[k].meter]);

    // Drawn after the cables because those that meet here end at its centre, (865, 299), and the
    // disc has to lie over their ends.
    mixNode.draw (g, juce::RectangleList<int> (mixNodeArea), 0, [] (juce::Graphics& picture)
    {
        picture.setColour (juce::Colour (palette::silver));
        picture.fillPath (flatEllipse (panel::mixNode.rect(), picture.getInternalContext().getPhysicalPixelScaleFactor()));
    });

    drawText (g, panel::mixText);
    drawText (g, panel::lfoText);
    drawText (g, panel::lfoReadoutText, panel::lfoReadout (state.rate, state.motion));
    drawText (g, panel::legendText);

    g.setColour (juce::Colour (panel::colours::separator));
    g.drawHorizontalLine (panel::separatorY, (float) panel::grid::left, (float) panel::grid::right);

    for (int i = 0; i < params::numKnobs; ++i)
        drawText (g, caption (i));

    for (const auto& line : panel::footerTexts)
        drawText (g, line);

    drawText (g, panel::versionText, panel::versionLine());
}

void Panel::addChanges (const PanelState& before, const PanelState& after, juce::RectangleList<int>& areas)
{
    // A switch of routing counts as movement even at an unchanged time, since a cable with another
    // end has its dots elsewhere.
    const bool moved = before.time != after.time || before.series != after.series;

    for (int i = 0; i < panel::numRoutes; ++i)
    {
        const auto& route = panel::routes[i];
        // Both names refer to the same shape unless the routing switched and this route has a
        // separate series end.
        auto& from = shapeOf (i, before.series);
        auto& to = shapeOf (i, after.series);
        const bool wasShown = routing::isShown (route, before.series), isShown = routing::isShown (route, after.series);
        const bool wasLive = routing::isLive (route, before), isLive = routing::isLive (route, after);

        // A cable that appears, goes, moves its end, lights up or goes dark, whole.
        if (wasShown != isShown || wasLive != isLive || from.to != to.to)
        {
            if (wasShown)
                areas.add (from.area);
            if (isShown)
                areas.add (to.area);
        }

        // A dot's old and new places as one area where they meet, as they do but where it
        // wraps round to its cable's start: a clip of fewer rectangles costs the renderer less.
        if ((moved || wasLive != isLive) && (wasLive || isLive))
            for (size_t k = 0; k < (size_t) panel::cables::numDots; ++k)
            {
                // At 60 frames a second a dot advances 0.18 / 60 = 0.003 of its cable, about 1 px
                // on a 300 px cable, so its 5 px places normally overlap.
                const auto old = Cable::area (dotsOf (i, before)[k]), now = Cable::area (dotsOf (i, after)[k]);
                if (wasLive && isLive && old.intersects (now))
                {
                    areas.add (old.getUnion (now));
                    continue;
                }

                // Reached when the places lie apart or the cable was live in only one of the two
                // states; each place counts only for the state that showed it.
                if (wasLive)
                    areas.add (old);
                if (isLive)
                    areas.add (now);
            }
    }

    for (int k = 0; k < numCards; ++k)
    {
        const auto& card = cards[(size_t) k];
        const auto meter = (size_t) panel::cards[k].meter;

        if (before.time != after.time)
            areas.add (card.waveArea());

        // Compares the bars rather than the levels, so a level change that leaves the bar as it
        // was asks for no repaint. The whole track is added, which covers a bar that grows as well
        // as one that shrinks.
        if (card.bar (before.levels[meter]) != card.bar (after.levels[meter]))
            areas.add (card.track().getSmallestIntegerContainer());
    }

    // Both status texts share one box, so the area of the new one also covers the old.
    if (before.bypass != after.bypass)
        areas.add (textArea (panel::statusLine (after.bypass)));

    // Compares the finished texts: a change of rate or motion too small to show in the read-out
    // adds nothing.
    if (panel::lfoReadout (before.rate, before.motion) != panel::lfoReadout (after.rate, after.motion))
        areas.add (textArea (panel::lfoReadoutText));
}
