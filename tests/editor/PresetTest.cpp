/*
 * Drives a real editor's preset box against its processor and checks what reaches the parameters,
 * the controls and the host. The fixture gives each test a fresh pair, picks a texture by its id
 * and reads the parameters back at once. Ids start at 1 while the expected values are indexed from
 * 0, so the table's rows must stay in the order of the box's items.
 */
#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "processor/Processor.h"
#include "support/EditorProbe.h"

namespace
{
    struct Preset : testing::Test
    {
        // Declaration order matters: the editor is built from the processor and `box` refers into
        // the editor. Destruction runs the other way, so the editor goes before the processor it
        // uses.
        Processor processor;
        Editor editor { processor };
        juce::ComboBox& box = probe::child<juce::ComboBox> (editor, probe::presetBox);

        // The synchronous notification runs the box's listeners before this returns, so a test can
        // check the results on the next line.
        void choose (int id)                                     { box.setSelectedId (id, juce::sendNotificationSync); }
        juce::RangedAudioParameter& parameter (const char* id)   { return *processor.tree().getParameter (id); }
        float valueOf (const char* id)                           { auto& p = parameter (id); return p.convertFrom0to1 (p.getValue()); }
    };

    // The textures in parameter units, `ids` order, and whether each runs the delays in series.
    struct Texture { float values[10]; bool series; };

    const Texture textures[] {
        { { 340, 510, 0.42f, 6500,  0.16f, 0.35f, 0.25f, 0.42f, 0.22f, 0 }, false },
        { { 480, 720, 0.62f, 3400,  0.08f, 0.72f, 0.5f,  0.64f, 0.13f, 0 }, false },
        { { 125, 375, 0.48f, 9500,  0.32f, 0.2f,  0.18f, 0.55f, 0.7f,  0 }, true },
        { { 230, 610, 0.7f,  1800,  0.42f, 0.6f,  0.65f, 0.7f,  0.09f, 0 }, false },
        { { 73,  147, 0.3f,  12000, 0.72f, 0.15f, 0.38f, 0.4f,  2.4f,  0 }, false },
    };
}

TEST_F (Preset, eachTextureWritesItsValuesAndMovesTheControls)
{
    // In an order that switches series on and off again.
    for (const int id : { 3, 2, 5, 3, 4, 1 })
    {
        SCOPED_TRACE (box.getItemText (id - 1));
        choose (id);
        const auto& texture = textures[id - 1];

        for (int i = 0; i < 10; ++i)
        {
            auto& p = parameter (ids[i]);
            const auto expected = p.convertFrom0to1 (p.convertTo0to1 (texture.values[i]));  // range and step applied
            EXPECT_FLOAT_EQ (valueOf (ids[i]), expected) << ids[i];
            // The tolerance is relative: 0.65 for an expected 6500, and none at all for an
            // expected 0.
            EXPECT_NEAR (probe::slider (editor, i).getValue(), expected, 1e-4 * std::abs (expected)) << ids[i];
        }

        EXPECT_EQ (valueOf (params::series), texture.series ? 1.0f : 0.0f);
        EXPECT_EQ (probe::child<juce::Button> (editor, probe::seriesButton).getToggleState(), texture.series);
        EXPECT_EQ (box.getText(), box.getItemText (id - 1));
    }
}

TEST_F (Preset, theFirstTextureRestoresEveryDefaultButBypass)
{
    parameter (params::bypass).setValueNotifyingHost (1.0f);
    // Texture 3 moves the values away first, series included, so that texture 1 has something to
    // restore.
    choose (3);
    choose (1);

    for (auto* p : processor.getParameters())
    {
        if (p == &parameter (params::bypass))
            EXPECT_EQ (p->getValue(), 1.0f);
        else
            EXPECT_FLOAT_EQ (p->getValue(), p->getDefaultValue()) << p->getName (32);
    }
}

TEST_F (Preset, aHostHearsElevenGesturesInOrder)
{
    probe::HostLog log { processor };
    choose (4);

    // Index 10 is "series"; "bypass" (11) never appears.
    ASSERT_EQ (log.events.size(), 33u);

    for (int i = 0; i < 11; ++i)
    {
        SCOPED_TRACE (i);
        // Three events per parameter, so the triple for parameter 4 starts at event 12.
        const auto* e = &log.events[(size_t) (3 * i)];
        EXPECT_EQ (e[0].kind, probe::HostLog::begin);
        EXPECT_EQ (e[1].kind, probe::HostLog::value);
        EXPECT_EQ (e[2].kind, probe::HostLog::end);

        for (int k = 0; k < 3; ++k)
            EXPECT_EQ (e[k].index, i);

        auto* p = processor.getParameters()[i];
        EXPECT_FLOAT_EQ (e[1].value, p->getValue());
    }
}

TEST_F (Preset, rechoosingTheShownTextureOrClearingTheBoxWritesNothing)
{
    choose (2);
    // Moved by hand after the choice, so box and parameters now disagree; rechoosing must not undo
    // that.
    parameter ("mix").setValueNotifyingHost (0.0f);

    probe::HostLog log { processor };
    choose (2);
    // Id 0 is the combo box's "nothing selected".
    choose (0);

    EXPECT_TRUE (log.events.empty());
    EXPECT_EQ (valueOf ("mix"), 0.0f);
}
