/*
 * Sets a sig_atomic_t from the signal handler and never clears it, so requests persist.
 */
#include "tools/render/Interrupt.h"

#include <csignal>

namespace
{
    volatile std::sig_atomic_t flag = 0;

    void onSignal (int) { flag = 1; }
}

void interrupt::watch()
{
    std::signal (SIGINT, onSignal);
    std::signal (SIGTERM, onSignal);
}

bool interrupt::requested()
{
    return flag != 0;
}
