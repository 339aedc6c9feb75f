// The preset step (zerizazu-presets), run as the build runs it: it fails plainly, and it
// replaces only its own folder. A build step of the Linux build, which writes the presets
// of both builds: the Windows build has no such test.
#include <gtest/gtest.h>

#include "plugins/Scratch.h"
#include "processor/Presets.h"
#include "support/Child.h"

using namespace hosted;

namespace
{
    /** A way the preset step's LV2 work can fail: what is done to its copy of the built
        bundle and to its run, and what its one line must say. */
    struct StepFault
    {
        const char* what;
        void (*damage) (const juce::File& bundle, Child::Setup& run);
        const char* says;   // nullptr: the step succeeds

        friend void PrintTo (const StepFault& c, std::ostream* out)   { *out << c.what; }
    };

    // lilv hands the plug-in's state interface a store that refuses every value.
    void failingStore (const juce::File&, Child::Setup& run)
    {
        run.environment.push_back ({ "LD_PRELOAD", ZERIZAZU_FAILING_STORE });
    }

    // A manifest bigger than the file-size limit lets it be, as on a full disk: statements
    // of its own that the rewrite keeps make it larger than every other file of the bundle.
    void manifestTooBig (const juce::File& bundle, Child::Setup& run)
    {
        juce::String notes;

        for (int i = 0; i < 400; ++i)
            notes << "<#note" << i << "> <http://www.w3.org/2000/01/rdf-schema#comment> \"" << juce::String::repeatedString ("x", 200) << "\" .\n";

        bundle.getChildFile ("manifest.ttl").appendText (notes);
        run.fileSizeLimit = 60000;
    }

    void manifestNotTurtle (const juce::File& bundle, Child::Setup&)
    {
        bundle.getChildFile ("manifest.ttl").appendText ("<#broken> <#statement\n");
    }

    const StepFault stepFaults[] {
        { "nothing", [] (const juce::File&, Child::Setup&) {}, nullptr },
        { "a store that fails", failingStore, "could not store the state of preset" },
        { "a manifest the disk cannot take", manifestTooBig, "manifest.ttl" },
        { "a manifest that is not Turtle", manifestNotTurtle, "as Turtle: line" },
    };

    /** zerizazu-presets with these arguments, run to its end. */
    Child::Outcome runPresetStep (const juce::StringArray& arguments, Child::Setup setup = {})
    {
        // The VST3 module's framework holds memory to the end, as in the build's own run.
        setup.environment.push_back ({ "ASAN_OPTIONS", "detect_leaks=0" });
        auto command = arguments;
        command.insert (0, ZERIZAZU_PRESETS);
        return runChild (command, setup);
    }

    class PresetStep : public testing::TestWithParam<StepFault>
    {
    protected:
        Scratch scratch;
    };
}

TEST_P (PresetStep, failsPlainlyOrWritesPresetsThatRestore)
{
    const auto bundle = scratch.folder.getChildFile (juce::File (ZERIZAZU_LV2_BUNDLE).getFileName());
    ASSERT_TRUE (juce::File (ZERIZAZU_LV2_BUNDLE).copyDirectoryTo (bundle));
    Child::Setup setup;
    GetParam().damage (bundle, setup);

    const auto outcome = runPresetStep ({ "lv2", bundle.getFullPathName(), ZERIZAZU_LV2_URI }, setup);
    const auto lines = juce::StringArray::fromLines (outcome.output.trim());

    if (GetParam().says == nullptr)
    {
        EXPECT_EQ (outcome.exitCode, 0) << outcome.output;
        EXPECT_EQ (bundle.getChildFile ("presets").getNumberOfChildFiles (juce::File::findFiles), (int) presets::table.size());
        return;
    }

    EXPECT_EQ (outcome.exitCode, 1) << outcome.ending;
    EXPECT_EQ (lines.size(), 1) << outcome.output;
    EXPECT_TRUE (lines[0].startsWith ("zerizazu-presets: ") && lines[0].contains (GetParam().says)) << outcome.output;
}

INSTANTIATE_TEST_SUITE_P (Plugins, PresetStep, testing::ValuesIn (stepFaults));

TEST (PresetStepVst3, replacesOnlyItsOwnFolder)
{
    Scratch scratch;
    const juce::StringArray step { "vst3", ZERIZAZU_VST3_MODULE, scratch.folder.getFullPathName() };
    ASSERT_EQ (runPresetStep (step).exitCode, 0);
    const auto own = scratch.folder.findChildFiles (juce::File::findFiles, true, "*.vstpreset");
    ASSERT_EQ (own.size(), (int) presets::table.size());

    // Another maker's presets beside ours, and a file in our folder that no row makes.
    const auto other = scratch.folder.getChildFile ("Other Maker/Their Effect/Theirs.vstpreset");
    const auto stale = own[0].getSiblingFile ("Gone.vstpreset");
    ASSERT_TRUE (other.create() && other.replaceWithText ("theirs") && stale.replaceWithText ("gone"));

    const auto outcome = runPresetStep (step);
    EXPECT_EQ (outcome.exitCode, 0) << outcome.output;
    EXPECT_EQ (other.loadFileAsString(), "theirs");
    EXPECT_FALSE (stale.exists());
    EXPECT_EQ (stale.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles, "*.vstpreset"), (int) presets::table.size());
}
