/* What musl's maths sources ask of <endian.h>, which MinGW lacks: x86-64 is little-endian. */
#pragma once
#define __LITTLE_ENDIAN 1234
#define __BIG_ENDIAN 4321
#define __BYTE_ORDER __LITTLE_ENDIAN
