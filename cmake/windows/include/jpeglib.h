// JUCE includes <jpeglib.h> inside a namespace of its own, after <windows.h>, and then
// names that namespace's `boolean`. libjpeg's Windows jconfig.h declares `boolean` only
// when <rpcndr.h> has not (which <windows.h> includes), so it never lands in JUCE's
// namespace: declare it there first, as the same type (unsigned char), then the real header.
#pragma once
typedef unsigned char boolean;
#include_next <jpeglib.h>
