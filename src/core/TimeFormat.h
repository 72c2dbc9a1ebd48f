#pragma once
// Durations as localized text ("2 d 5 h", "04:17"), for timers on offers, bonuses, recharges and
// deadlines. Main thread only (it reads the main localization).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The four localization keys of one duration style, for durations of at least a day, at least an
// hour, at least a minute, and less than a minute. Each text uses the placeholders "{1}" (days),
// "{2}" (hours), "{3}" (minutes) and "{4}" (seconds), any of them, in any order.
class TimeFormat {
public:
    TimeFormat(std::string daysHours, std::string hoursMinutes, std::string minutesSeconds, std::string seconds);

    const std::string& daysHoursKey() const { return m_keys[0]; }
    const std::string& hoursMinutesKey() const { return m_keys[1]; }
    const std::string& minutesSecondsKey() const { return m_keys[2]; }
    const std::string& secondsKey() const { return m_keys[3]; }

private:
    std::string m_keys[4];
};

// "FORMAT_TIME_DAYS_HOURS" ... "FORMAT_TIME_SECONDS": status bar, hints, offers, fortune and chests.
const TimeFormat& standardTimeFormat();
// "FORMAT_TIME_DAYS_HOURS_LEFT" ... "FORMAT_TIME_SECONDS_LEFT": starter-kit and purchase timers.
const TimeFormat& timeLeftFormat();

// The duration in the localized pattern its size calls for (the key itself while no localization
// exists); a part below a larger one has two digits ("10m:04s"). With a colour (0xRRGGBB; a top
// byte is ignored) the first ":" of the text becomes
// "{{color=AARRGGBB}}:{{/color}}", AA being ff on odd seconds and 00 on even ones, so the separator
// blinks once a second; without one the text carries no markup. Negative durations count as 0.
std::string formatTimeSpan(const TimeFormat& format, std::int64_t seconds,
                           std::optional<std::uint32_t> colour = std::nullopt);

// The pattern with every "{N}" (N a whole decimal number from 1 to args.size()) replaced by
// args[N-1], wherever and however often it stands; other brace groups stay as written, and the
// inserted texts are not scanned again.
std::string formatPlaceholders(const std::string& pattern, const std::vector<std::string>& args);
