#pragma once
// Numbers written in data files (fonts, layouts, particle emitters), read through one check: text
// whose number is not finite ("nan", "inf", 1e999) or lies outside the reader's range is refused
// with a logged error naming where it was read, and the caller's fallback stands. The clamped
// reader brings an out-of-range value to the nearer bound instead (also logged). Absent text is
// no error: the fallback, silently. Any thread.

#include <string>

struct DataRange {
    double low;
    double high;
};

// Layout coordinates and sizes in design units: far beyond any screen, far inside int and float.
inline constexpr DataRange kCoordinateRange{-1.0e6, 1.0e6};

// text: the attribute as written (null when absent), read as its leading number, as "%f" reads
// it (no number reads 0); where: the file and attribute, for the log line.
double checkedNumber(const char* text, DataRange range, double fallback, const std::string& where);
double clampedNumber(const char* text, DataRange range, double fallback, const std::string& where);
