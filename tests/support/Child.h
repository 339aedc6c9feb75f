#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/types.h>

#include <juce_core/juce_core.h>

/** A program that a test runs: standard output and error collected together, a
    deadline after which it is killed, and an end that counts as an exit only when
    the program returned from main. A death by a signal, a program still running at
    its deadline or one that could not start adds a test failure and leaves the
    exit code at -1, so no expectation on it can pass by accident (juce::ChildProcess
    answers 0 for a child that a signal killed).

    The child runs in a process group of its own, and whatever it leaves running in
    that group is killed when it ends, so no test leaves processes behind. It sees
    an X display only if the test has one: a JUCE program without DISPLAY would
    connect to ":0.0", which may belong to another run.
*/
class Child
{
public:
    struct Setup
    {
        std::vector<std::pair<juce::String, juce::String>> environment;   // set on top of the test's own
        std::optional<long long> fileSizeLimit;                            // bytes, as `ulimit -f` sets it
        std::optional<long long> stackLimit;                               // bytes, as `ulimit -s` sets it (new threads' stacks too)
        std::chrono::milliseconds deadline { std::chrono::minutes (2) };
    };

    struct Outcome
    {
        int exitCode = -1;      // -1 unless the program returned
        juce::String output;    // standard output and standard error together
        juce::String ending;    // how it ended, for messages: "exit code 1", "killed by signal 11 (...)", ...
    };

    /** Starts the program (found on PATH when the name has no '/'); reading its output starts at once. */
    Child (const juce::StringArray& command, const Setup& setup);
    explicit Child (const juce::StringArray& command);

    /** Kills a child still running and waits for it. */
    ~Child();

    /** Sends a signal to the child alone. */
    void signal (int number) const;

    /** Polls the condition until it holds (true), or the child ends or its deadline passes (false). */
    bool waitFor (const std::function<bool()>& condition);

    /** Waits for the child's end, at most until its deadline, and says how it ended. */
    Outcome finish();

private:
    bool reap (bool block);
    void readOutput (int fd);

    const juce::String name;
    const std::chrono::steady_clock::time_point deadline;
    pid_t pid = -1;
    int status = 0;
    bool ended = false, timedOut = false;
    juce::String startError;
    std::string output;
    std::thread reader;

    JUCE_DECLARE_NON_COPYABLE (Child)
};

/** Runs the program to its end: Child (command, setup).finish(). */
Child::Outcome runChild (const juce::StringArray& command, Child::Setup setup = {});
