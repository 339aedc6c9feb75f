/* musl's internal <features.h> defines `hidden` (ELF visibility, which a static library
   for Windows has no use for: Maths.cmake defines it empty) and nothing else these
   sources need. */
#pragma once
