#pragma once

#include <functional>

#include <CLI/CLI.hpp>

#include "processor/Processor.h"

/** A tool's command line, described once in CLI11, which writes --help from the options
    and checks their values: the options every tool shares (--state, --preset and --set,
    applied in command-line order; --list, --help or -h, --version), then what the tool
    adds to `app`. Every mistake is a Failure with one line: a wrong command line in
    CLI11's words, a missing FILE as a file error. The settings options are the tools'
    only contact with the processor's parameter tree and presets. */
class CommandLine
{
public:
    CommandLine (const char* toolName, const std::string& about);   // `about` heads --help

    /** Reads main's arguments. --help (wherever it stands, before any "--"), --version
        and --list print their answer and return 0; otherwise `work` gets a Processor
        with the settings applied, and its answer is the exit code. */
    int run (int argc, char* argv[], const std::function<int (Processor& processor)>& work);

    /** CLI11's range check of a number, which also refuses "nan" (CLI::Range lets it
        through), with no description: --help names the value by its type name. */
    static CLI::Validator between (double low, double high);

    CLI::App app;

private:
    using Apply = void (*) (Processor& processor, const juce::String& value);   // throws a Failure
    std::vector<std::pair<Apply, juce::String>> changes;   // later ones override earlier ones
};
