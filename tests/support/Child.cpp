/*
 * Runs a program as a child process with a deadline and collects its output. The constructor
 * prepares everything, forks and learns through a pipe whether exec worked; a reader thread then
 * gathers standard output and error while the test may signal the child or wait for a condition.
 * finish waits for the end and joins the reader before it reads the output, which has no lock. The
 * child leads a process group of its own, so that what it leaves there can be killed with it.
 */
#include "support/Child.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

extern char** environ;

namespace
{
    using Clock = std::chrono::steady_clock;
    constexpr auto pollInterval = std::chrono::milliseconds (2);

    /** The program's path: as given when it names a folder, else the first match on PATH. */
    std::string resolve (const juce::String& program)
    {
        // execve does not search PATH itself, so the search is done here, before the fork.
        if (program.containsChar ('/'))
            return program.toStdString();

        for (const auto& folder : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
        {
            const auto candidate = juce::File (folder).getChildFile (program);

            if (candidate.existsAsFile() && candidate.hasReadAccess())
                return candidate.getFullPathName().toStdString();
        }

        // With a bare name execve looks in the working directory; if nothing is there it fails,
        // and the error reaches the test as the start error.
        return program.toStdString();
    }

    /** The test's environment with these variables set or replaced, as NAME=VALUE lines. */
    std::vector<std::string> environmentWith (std::vector<std::pair<juce::String, juce::String>> changes)
    {
        // Without DISPLAY, JUCE connects to ":0.0", which may be another run's X server:
        // a child gets a display only when the test has one (or gives it one).
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
            changes.insert (changes.begin(), { "DISPLAY", "none" });

        std::vector<std::string> lines;

        for (auto** entry = environ; *entry != nullptr; ++entry)
            lines.push_back (*entry);

        for (const auto& [name, value] : changes)
        {
            // The "=" belongs to the match: a change to PATH must not remove a variable called
            // PATHS. Changes apply in order, so a DISPLAY from the caller replaces the "none" put
            // in front.
            const auto prefix = (name + "=").toStdString();
            lines.erase (std::remove_if (lines.begin(), lines.end(), [&] (const auto& l) { return l.rfind (prefix, 0) == 0; }), lines.end());
            lines.push_back (prefix + value.toStdString());
        }

        return lines;
    }

    // The pointers lead into the strings themselves, which must neither change nor go away before
    // exec. execve needs the null to find the end of the list.
    std::vector<char*> pointersTo (std::vector<std::string>& strings)
    {
        std::vector<char*> pointers;

        for (auto& s : strings)
            pointers.push_back (s.data());

        pointers.push_back (nullptr);
        return pointers;
    }

    /** Between fork and exec: only async-signal-safe calls. Never returns. */
    [[noreturn]] void becomeChild (const char* path, char* const* argv, char* const* envp, int input, int output,
                                   int errorReport, const Child::Setup& setup)
    {
        ::setpgid (0, 0);
        ::dup2 (input, STDIN_FILENO);
        ::dup2 (output, STDOUT_FILENO);
        ::dup2 (output, STDERR_FILENO);

        // Signals as a fresh program gets them, whatever the test process ignores or blocks.
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;

        // A signal that the test process ignores would otherwise stay ignored across exec. The
        // call fails for SIGKILL and SIGSTOP, whose handling cannot be changed anyway.
        for (int s = 1; s < NSIG; ++s)
            ::sigaction (s, &byDefault, nullptr);

        sigset_t none;
        ::sigemptyset (&none);
        ::sigprocmask (SIG_SETMASK, &none, nullptr);

        for (const auto& [resource, value] : { std::pair { RLIMIT_FSIZE, setup.fileSizeLimit }, std::pair { RLIMIT_STACK, setup.stackLimit } })
        {
            // An unset limit leaves the inherited one in force.
            if (value)
            {
                // Soft and hard limit alike, so that an unprivileged child cannot raise it again.
                const rlimit limit { (rlim_t) *value, (rlim_t) *value };
                ::setrlimit (resource, &limit);
            }
        }

        ::execve (path, argv, envp);

        // Reached when execve has failed, as it does not return otherwise. The constructor reads
        // this number from the pipe.
        const int error = errno;
        [[maybe_unused]] const auto written = ::write (errorReport, &error, sizeof (error));
        ::_exit (127);
    }
}

Child::Child (const juce::StringArray& command) : Child (command, Setup {}) {}

Child::Child (const juce::StringArray& command, const Setup& setup)
    : name (command[0]), deadline (Clock::now() + setup.deadline)
{
    // What needs the heap is done before the fork: another thread may hold the allocator's lock at
    // that moment, and in the child nobody would release it.
    std::vector<std::string> args;
    for (const auto& arg : command)
        args.push_back (arg.toStdString());

    auto environment = environmentWith (setup.environment);
    const auto argv = pointersTo (args), envp = pointersTo (environment);
    const auto path = resolve (name);

    int out[2], report[2];
    const int input = ::open ("/dev/null", O_RDONLY | O_CLOEXEC);

    if (input < 0 || ::pipe2 (out, O_CLOEXEC) != 0 || ::pipe2 (report, O_CLOEXEC) != 0)
    {
        startError = std::strerror (errno);
        return;
    }

    pid = ::fork();

    if (pid == 0)
        becomeChild (path.c_str(), argv.data(), envp.data(), input, out[1], report[1], setup);

    // Kept before the closes, which may change errno. The parent must close its write ends, or it
    // would keep both pipes from ever reaching their end.
    const int forkError = errno;
    ::close (input);
    ::close (out[1]);
    ::close (report[1]);

    int execError = 0;
    // Waits for one of two outcomes: a successful exec closes the pipe, which is close-on-exec,
    // and the read gives 0 bytes; a failed one sends its errno.
    const bool execFailed = pid > 0 && ::read (report[0], &execError, sizeof (execError)) == (ssize_t) sizeof (execError);
    ::close (report[0]);

    if (pid < 0 || execFailed)
    {
        startError = std::strerror (pid < 0 ? forkError : execError);

        if (execFailed)
            ::waitpid (pid, nullptr, 0);

        // From here on the other methods take the child as not started.
        pid = -1;
        ::close (out[0]);
        return;
    }

    ::setpgid (pid, pid); // also done by the child: whichever runs first
    reader = std::thread ([this, fd = out[0]] { readOutput (fd); });
}

Child::~Child()
{
    // For a child that has not been reaped yet. Once `ended` is set its pid may belong to another
    // process and must not be signalled.
    if (pid > 0 && ! ended)
    {
        ::kill (-pid, SIGKILL);
        ::waitpid (pid, nullptr, 0);
    }

    if (reader.joinable())
        reader.join();
}

void Child::readOutput (int fd)
{
    char buffer[4096];

    // Until every writer has closed the pipe, or the deadline: a grandchild that left
    // the child's process group could hold it open for ever.
    for (;;)
    {
        pollfd ready { fd, POLLIN, 0 };

        if (::poll (&ready, 1, 50) == 0)
        {
            // The five seconds leave time to read what a child wrote before it was killed at its
            // deadline.
            if (Clock::now() > deadline + std::chrono::seconds (5))
                break;

            continue;
        }

        // Zero bytes mean that all write ends are closed; a read interrupted by a signal is tried
        // again.
        const auto n = ::read (fd, buffer, sizeof (buffer));

        if (n > 0)
            output.append (buffer, (size_t) n);
        else if (n == 0 || errno != EINTR)
            break;
    }

    ::close (fd);
}

// Reaches the child alone, not the rest of its group.
void Child::signal (int number) const
{
    if (pid > 0 && ! ended)
        ::kill (pid, number);
}

bool Child::reap (bool block)
{
    if (pid <= 0 || ended)
        return true;

    // WNOWAIT keeps the child a zombie, so its process group's ID cannot be reused
    // before whatever it left in the group is killed.
    siginfo_t info {};
    // With WNOHANG, waitid also returns 0 for a child that still runs, but leaves si_pid at zero,
    // hence the second check.
    if (::waitid (P_PID, (id_t) pid, &info, WEXITED | WNOWAIT | (block ? 0 : WNOHANG)) != 0 || info.si_pid != pid)
        return false;

    ::kill (-pid, SIGKILL);
    ::waitpid (pid, &status, 0);
    ended = true;
    return true;
}

bool Child::waitFor (const std::function<bool()>& condition)
{
    for (;;)
    {
        if (condition())
            return true;

        // Asked once more, because the condition may have come true between the check above and
        // the child's end or the deadline.
        if (reap (false) || Clock::now() >= deadline)
            return condition();

        std::this_thread::sleep_for (pollInterval);
    }
}

Child::Outcome Child::finish()
{
    if (pid <= 0)
    {
        ADD_FAILURE() << "could not start " << name << ": " << startError;
        return { -1, {}, "could not start: " + startError };
    }

    while (! reap (false))
    {
        if (Clock::now() >= deadline)
        {
            // Noted apart from the status, which would show just the SIGKILL and not the reason
            // for it.
            timedOut = true;
            ::kill (-pid, SIGKILL);
            reap (true);
            break;
        }

        std::this_thread::sleep_for (pollInterval);
    }

    if (reader.joinable())
        reader.join();

    Outcome outcome { -1, juce::String::fromUTF8 (output.data(), (int) output.size()), {} };

    if (timedOut)
        outcome.ending = "still running at its deadline, killed";
    else if (WIFSIGNALED (status))
        outcome.ending = "killed by signal " + juce::String (WTERMSIG (status)) + " (" + juce::String (::strsignal (WTERMSIG (status))) + ")";
    else
    {
        // Any exit code counts as a normal ending, for the caller to judge; a deadline or a signal
        // fails the test right here.
        outcome.exitCode = WEXITSTATUS (status);
        outcome.ending = "exit code " + juce::String (outcome.exitCode);
        return outcome;
    }

    ADD_FAILURE() << name << ": " << outcome.ending << "; its output:\n" << outcome.output;
    return outcome;
}

Child::Outcome runChild (const juce::StringArray& command, Child::Setup setup)
{
    return Child (command, setup).finish();
}
