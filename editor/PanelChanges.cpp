#include "editor/PanelChanges.h"

#include "editor/Cable.h"
#include "editor/Card.h"
#include "editor/Routing.h"

namespace
{
    /** Everything the routing can change: the status line and the band of cables and cards. */
    const juce::Rectangle<int> routingArea { 0, 94, 1180, 432 };
    const juce::Rectangle<int> readoutArea = panel::lfoReadoutText.box.rect().expanded (4.0f).getSmallestIntegerContainer();
}

void PanelChanges::find (Panel& panel, const PanelState& before, const PanelState& after)
{
    still.clear();
    moving.clear();
    const bool routingChanged = before.series != after.series || before.bypass != after.bypass;
    const bool moved = before.time != after.time;

    if (routingChanged)
        still.push_back (routingArea);

    if (before.rate != after.rate || before.motion != after.motion)
        still.push_back (readoutArea);

    for (int i = 0; i < panel::numRoutes; ++i)
    {
        const auto& route = panel::routes[i];
        const bool liveBefore = routing::isLive (route, before), liveAfter = routing::isLive (route, after);

        if (liveBefore != liveAfter && ! routingChanged)
            still.push_back (Cable::area (panel.shapeOf (i, after.series)));

        // Dots show only on a live cable.
        if ((! moved && liveBefore == liveAfter) || ! (liveBefore || liveAfter))
            continue;

        // Each dot's old place and its new one, as one area: fewer for the framework to clip against.
        const auto old = Cable::dots (panel.shapeOf (i, before.series), before.time);
        const auto& next = panel.dotsOf (i, after);
        for (size_t k = 0; k < old.size(); ++k)
        {
            const auto oldPlace = liveBefore ? old[k].expanded (1.0f) : juce::Rectangle<float>();
            const auto newPlace = liveAfter ? next[k].expanded (1.0f) : juce::Rectangle<float>();
            if (! (oldPlace.isEmpty() && newPlace.isEmpty()))
                moving.push_back (oldPlace.getUnion (newPlace).getSmallestIntegerContainer());
        }
    }

    // Dots' areas within two pixels of each other become one. The composition counts a shape
    // that near an area as meeting it, so a dot reaching into another's area would have it
    // painted whole; inside their union it can be composed from the still layer.
    for (bool merged = true; merged;)
    {
        merged = false;
        for (size_t a = 0; a < moving.size() && ! merged; ++a)
            for (size_t b = a + 1; b < moving.size() && ! merged; ++b)
                if (moving[a].expanded (2).intersects (moving[b]))
                {
                    moving[a] = moving[a].getUnion (moving[b]);
                    moving.erase (moving.begin() + (std::ptrdiff_t) b);
                    merged = true;
                }
    }

    for (int k = 0; k < (int) std::size (panel::cards); ++k)
    {
        const auto& entry = panel::cards[k];
        const Card card (entry);

        // The wave's place now and a frame ago.
        if (moved)
        {
            const auto old = panel.waveAreaOf (k, before.time);
            moving.push_back (old.getUnion (panel.waveAreaOf (k, after.time)));
        }

        const auto barBefore = card.bar (before.levels[(size_t) entry.meter]), barAfter = card.bar (after.levels[(size_t) entry.meter]);
        if (barBefore != barAfter)
            moving.push_back (barBefore.getUnion (barAfter).getSmallestIntegerContainer());
    }
}
