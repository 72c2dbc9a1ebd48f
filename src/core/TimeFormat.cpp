/*
 * Turns a number of seconds into localized text. formatTimeSpan splits the duration into days,
 * hours, minutes and seconds, lets the largest unit that is not 0 choose one of the four keys of a
 * TimeFormat, and has formatPlaceholders fill the localized pattern. Colour markup for the
 * separator is added last, to the finished text.
 */
#include "core/TimeFormat.h"

#include <cstdio>

#include "core/Localization.h"
#include "core/SharedConstants.h"
#include "core/StringUtils.h"

TimeFormat::TimeFormat(std::string daysHours, std::string hoursMinutes, std::string minutesSeconds,
                       std::string seconds)
    : m_keys{std::move(daysHours), std::move(hoursMinutes), std::move(minutesSeconds), std::move(seconds)} {}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const TimeFormat& standardTimeFormat() {
    static const TimeFormat format(kTimeFormatKeys[0], kTimeFormatKeys[1], kTimeFormatKeys[2], kTimeFormatKeys[3]);
    return format;
}

const TimeFormat& timeLeftFormat() {
    static const TimeFormat format(kTimeFormatLeftKeys[0], kTimeFormatLeftKeys[1], kTimeFormatLeftKeys[2],
                                   kTimeFormatLeftKeys[3]);
    return format;
}

std::string formatTimeSpan(const TimeFormat& format, std::int64_t seconds, std::optional<std::uint32_t> colour) {
    std::uint64_t left = seconds > 0 ? static_cast<std::uint64_t>(seconds) : 0;
    std::uint64_t days = left / 86400;
    left %= 86400;
    std::uint64_t hours = left / 3600;
    left %= 3600;
    std::uint64_t minutes = left / 60;
    left %= 60;

    const std::string& key = days > 0      ? format.daysHoursKey()
                             : hours > 0   ? format.hoursMinutesKey()
                             : minutes > 0 ? format.minutesSecondsKey()
                                           : format.secondsKey();
    // A part below a larger one is written with two digits ("10m:04s", "1d:03h"), as a clock reads.
    const auto part = [](std::uint64_t value, bool minor) { return uintToString(value, minor ? 2 : 0); };
    // All four parts are passed whatever the pattern uses. For 604 seconds they are "0", "0", "10"
    // and "04": minutes have nothing larger above them, seconds do.
    std::string text = formatPlaceholders(localizeOrKey(key),
                                          {part(days, false), part(hours, days > 0), part(minutes, days + hours > 0),
                                           part(left, days + hours + minutes > 0)});
    if (!colour) return text;
    std::size_t colon = text.find(':');
    if (colon == std::string::npos) return text;
    // By now left holds just the seconds within the minute. Its parity equals that of the whole
    // duration, because minutes, hours and days are even numbers of seconds.
    std::uint32_t alpha = (left % 2 == 1) ? 0xffu : 0x00u;
    char markup[40];
    // The eight-digit width keeps the leading zeros when alpha is 0: colour 0xFFCC00 gives
    // ffffcc00 on odd seconds and 00ffcc00 on even ones.
    std::snprintf(markup, sizeof markup, "{{color=%08x}}:{{/color}}",
                  static_cast<unsigned>((alpha << 24) | (*colour & 0x00ffffffu)));
    text.replace(colon, 1, markup);
    return text;
}

std::string formatPlaceholders(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        std::size_t open = pattern.find('{', i);
        if (open == std::string::npos) break;
        std::size_t close = pattern.find('}', open + 1);
        if (close == std::string::npos) break;
        out.append(pattern, i, open - i);
        std::string inner = pattern.substr(open + 1, close - open - 1);
        bool whole = false;
        unsigned n = inner.empty() ? 0 : parseUInt(inner, &whole);
        // parseUInt alone would also accept a sign or leading white space, so "{+1}" would count
        // as a placeholder.
        bool digitsOnly = !inner.empty() && inner.find_first_not_of("0123456789") == std::string::npos;
        if (whole && digitsOnly && n >= 1 && n <= args.size()) out += args[n - 1];
        else out.append(pattern, open, close - open + 1);
        i = close + 1;
    }
    out.append(pattern, i, std::string::npos);
    return out;
}
