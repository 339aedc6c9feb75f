// Every test of this program paints its texts in the pinned face, from its first painting on:
// JUCE caches rendered glyphs by font, not by typeface, so a face pinned after some painting
// would still be drawn with that painting's glyphs.
#include <memory>

#include <gtest/gtest.h>

#include "tests/editor/PinnedTypeface.h"

namespace
{
    struct PinnedForEveryTest : public ::testing::Environment
    {
        void SetUp() override      { pinned = std::make_unique<PinnedTypeface>(); }
        void TearDown() override   { pinned.reset(); }

        std::unique_ptr<PinnedTypeface> pinned;
    };

    [[maybe_unused]] const auto* const pinnedTypefaceEnvironment = ::testing::AddGlobalTestEnvironment (new PinnedForEveryTest);
}
