/*
 * Two public readers hand their text to one routine and differ only in the mode they pass, which
 * decides what becomes of a finite number outside the range.
 */
#include "core/DataNumber.h"

#include <algorithm>
#include <cmath>

#include "core/StringUtils.h"
#include "kit/ofLog.h"

namespace {

enum class OutOfRange { refuse, clamp };

double read(const char* text, DataRange range, double fallback, const std::string& where, OutOfRange mode) {
    if (!text) return fallback;
    const double value = leadingDouble(text);
    // This must precede the range tests, because NaN compares false with both bounds. Infinity
    // also ends here, so even the clamping reader answers fallback for it, not the nearer bound.
    if (!std::isfinite(value)) {
        ofLogError("DataNumber") << where << ": \"" << text << "\" is not a finite number; " << fallback << " used";
        return fallback;
    }
    if (value >= range.low && value <= range.high) return value;
    // With the range 0 .. 10, a written 12 gives 10 here and fallback in the other mode.
    if (mode == OutOfRange::clamp) {
        const double bound = std::clamp(value, range.low, range.high);
        ofLogError("DataNumber") << where << ": " << text << " is outside " << range.low << " .. " << range.high
                                 << "; " << bound << " used";
        return bound;
    }
    ofLogError("DataNumber") << where << ": " << text << " is outside " << range.low << " .. " << range.high << "; "
                             << fallback << " used";
    return fallback;
}

}  // namespace

double checkedNumber(const char* text, DataRange range, double fallback, const std::string& where) {
    return read(text, range, fallback, where, OutOfRange::refuse);
}

double clampedNumber(const char* text, DataRange range, double fallback, const std::string& where) {
    return read(text, range, fallback, where, OutOfRange::clamp);
}
