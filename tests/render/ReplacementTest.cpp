// The replaced file's last step, in process: a rename that fails leaves the target
// as it was, names rename's own cause, and leaves no temporary file.
#include <cstring>

#include "RenderHarness.h"

#include "tools/common/Failure.h"
#include "tools/common/Replacement.h"

namespace
{
    using namespace render;

    class ReplacedFile : public Scratch {};

    TEST_F (ReplacedFile, aFailedRenameKeepsTheTargetAndNamesItsCause)
    {
        const auto target = file ("out.wav");
        juce::String message;

        try
        {
            Replacement replacement (target);
            ASSERT_TRUE (replacement.write ("new", 3));

            // After the checks, before the rename, a folder with a file in it takes the target's name.
            replacement.commit ([&target] (const juce::File&)
            {
                target.getChildFile ("earlier.wav").create();
                target.getChildFile ("earlier.wav").replaceWithText ("an earlier output");
                return juce::String();
            });
        }
        catch (const Failure& failure)
        {
            EXPECT_EQ (failure.code, Failure::fileError);
            message = failure.message;
        }

        EXPECT_EQ (message, "cannot write " + target.getFullPathName() + ": " + juce::String (std::strerror (EISDIR)));
        EXPECT_EQ (target.getChildFile ("earlier.wav").loadFileAsString(), "an earlier output");
        EXPECT_TRUE (fileNames().isEmpty()) << "no temporary file left";
    }

    TEST_F (ReplacedFile, aCommitReplacesTheTargetWhole)
    {
        const auto target = file ("out.wav");
        target.replaceWithText ("an earlier output");

        Replacement replacement (target);
        ASSERT_TRUE (replacement.write ("new", 3));
        replacement.commit();

        EXPECT_EQ (target.loadFileAsString(), "new");
        EXPECT_EQ (fileNames(), juce::StringArray ({ "out.wav" })) << "no temporary file left";
    }
}
