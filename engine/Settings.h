#pragma once

/** The per-block snapshot of the twelve parameters in their own units.

    The ten float fields stand in the order of the parameter table `ids`;
    `fields` maps that order onto the members, so readers loop over it
    instead of naming each field.
*/
struct Settings
{
    float timeA = 340.0f;    // ms
    float timeB = 510.0f;    // ms
    float feedback = 0.42f;
    float cutoff = 6500.0f;  // Hz
    float fold = 0.16f;
    float space = 0.35f;
    float motion = 0.25f;
    float mix = 0.42f;
    float rate = 0.22f;      // Hz
    float output = 0.0f;     // dB
    bool series = false;
    bool bypass = false;

    static constexpr int numFloats = 10;
    static constexpr float Settings::* fields[numFloats] = {
        &Settings::timeA, &Settings::timeB, &Settings::feedback, &Settings::cutoff, &Settings::fold,
        &Settings::space, &Settings::motion, &Settings::mix, &Settings::rate, &Settings::output
    };
};
