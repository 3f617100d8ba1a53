// Colours as the swatches show them.
#ifndef TRIHUE_DIALOG_COLOR_REF_H
#define TRIHUE_DIALOG_COLOR_REF_H

#include "host/types.h"

// A Color on the 0..1 scale as a COLORREF, 0x00BBGGRR: each channel becomes
// trunc(x * 255 + 0.5), the sum formed in double precision (so halves round up
// and nothing rounds twice), saturated to 0..255. Channels outside 0..1, and
// NaN, saturate instead of wrapping: 1.5 gives 255, -0.1 and NaN give 0.
COLORREF ColorToColorRef(Color c);

#endif
