// SPDX-License-Identifier: MIT
// Number texts written the way the C library's "%.Nf" and "%i" write them in the "C" locale,
// without the cost of a formatted print; used where every record gets a new text.
#pragma once

#include "platform/CString.h"

// value with exactly decimals digits after the point, as "%.<decimals>f" writes it
// (rounded correctly; "nan", "-nan", "inf", "-inf" for the special values).
CString FixedText(double value, int decimals);
// value as "%i" writes it.
CString IntegerText(long value);
