#pragma once

/** Turns SIGINT and SIGTERM into a flag that the render loop polls, so that an
    interrupted run unwinds and deletes its temporary file. */
namespace interrupt
{
    void watch();
    bool requested();
}
