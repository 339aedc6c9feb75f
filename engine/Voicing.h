#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The constants that give the engine its sound, in one place. Changing any of them
    changes every render: the golden renders (tests/golden) say so.
*/
namespace voicing
{
    // The motion LFO: how deep its VCA dips per unit of depth, and how far (radians)
    // the right channel's VCA leads the left's.
    inline constexpr float motionSwing = 0.45f, motionRightLead = 0.7f;

    // The right channel's delays against the left's: A a little later, B a little earlier.
    inline constexpr float spreadA = 1.013f, spreadB = 0.991f;

    // Glide of every parameter change.
    inline constexpr double rampSeconds = 0.04;

    // Share per sample by which each delay's damped tap follows the tap it feeds back.
    inline constexpr float dampingA = 0.25f, dampingB = 0.22f;

    // Levels into the wet sum: delay A's tap (scaled down as the delays go in series),
    // delay B's (with a lift in series) and the filtered fold branch.
    inline constexpr float tapALevel = 0.3f;
    inline constexpr float tapBLevel = 0.3f, tapBSeriesLift = 0.25f;
    inline constexpr float filterLevel = 0.4f;

    // The fold branch: DC blocker's pole, and the swept low-pass's highest cutoff as a
    // share of the sample rate.
    inline constexpr float dcPole = 0.995f;
    inline constexpr double cutoffCeiling = 0.4;

    // The folder's drive for a fold of 0 and its rise to a fold of 1.
    inline constexpr float foldDrive = 1.0f, foldDriveRise = 3.0f;

    // The wet bus's send into the space (before mix and output gain), and the space:
    // room size, damping, wet, dry, width, freeze.
    inline constexpr float spaceSend = 0.32f;
    inline const juce::Reverb::Parameters space { 0.86f, 0.6f, 1.0f, 0.0f, 1.0f, 0.0f };
}
