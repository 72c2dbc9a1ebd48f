/*
 * Turns texts from sound lists into usable values without ever failing: the two flags differ in
 * which way a text that is no whole number falls, and a volume ends up within 0 to 1.
 */
#include "app/sound/SoundFileFlags.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "core/StringUtils.h"
#include "kit/ofLog.h"

bool soundLoopFlag(const std::string& text) {
    bool whole = false;
    const int value = parseInt(text, &whole);
    return whole && value != 0;
}

bool soundPreloadFlag(const std::string& text) {
    bool whole = false;
    const int value = parseInt(text, &whole);
    return !(whole && value == 0);
}

float soundVolume(const std::string& text, const std::string& file, const std::string& name) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    // The self-comparison is true only for NaN, which strtod accepts as the text "nan".
    if (end == begin || errno == ERANGE || value != value) {
        ofLogWarning("Sound") << file << ": volume \"" << text << "\" of " << name << " is not a number; 1 is used";
        return 1.0f;
    }
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}
