#pragma once
// Conversions, time and random numbers of the kit.

#include <cstdint>
#include <sstream>
#include <string>

template <class T>
std::string ofToString(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
// Fixed notation with the given digits after the point.
std::string ofToString(double value, int precision);

// Leading number of the text as atoi/atof read it; 0 when there is none.
int ofToInt(const std::string& text);
float ofToFloat(const std::string& text);

// Milliseconds since the program started, from the steady clock.
std::uint64_t ofGetElapsedTimeMillis();
float ofGetElapsedTimef();
// Restarts the count; the kit's runner calls it once at start-up.
void ofResetElapsedTimeCounter();

// Uniform in [0, max) and [min, max), from the run-time generator (15-bit steps).
float ofRandom(float max);
float ofRandom(float min, float max);
float ofRandomuf();  // [0, 1)
void ofSeedRandom(unsigned seed);
