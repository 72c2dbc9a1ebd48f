#pragma once
// Free functions for the texts that settings, data files, layouts and requests are made of.
// Everything takes and returns byte strings (UTF-8 passes through untouched); nothing keeps state,
// so every function is safe from any thread.

#include <string>
#include <utility>
#include <vector>

#include "kit/ofTypes.h"

// --- Trimming and splitting -------------------------------------------------------------------

// Copy without leading and trailing C white space (blank, \t, \n, \v, \f, \r); bytes >= 0x80 stay.
std::string trim(const std::string& text);
// In place; blanks and tabs only.
void trimBlanksLeft(std::string& text);
void trimBlanksRight(std::string& text);

// Clears `out`, then cuts `text` at every byte that is one of `delimiters`; each piece loses its
// blanks and tabs at both ends. An empty text gives one empty piece (none with skipEmpty).
void split(std::vector<std::string>& out, const std::string& text, const std::string& delimiters,
           bool skipEmpty);

// Split at " ,;" (empty pieces skipped); the first four (two) pieces' leading numbers go into
// `out` in order, 0 for a piece that does not begin with one. Slots without a piece keep their
// values; a null `out` does nothing. Always true.
bool parseInts4(const std::string& text, int* out);
bool parseFloats2(const std::string& text, float* out);
// Appends the leading number of every piece to `out` (not cleared first). Always true.
bool parseFloatList(std::vector<float>& out, const std::string& text);

// --- Paths ("/" is the only separator) --------------------------------------------------------

// folder and name joined by exactly one "/"; an empty folder gives "/" + name.
std::string joinPath(const std::string& folder, const std::string& name);
// A name as written inside `referencingFile`: a leading "/" means "from the data root" (the "/" is
// dropped, nothing else changes); otherwise the name is taken relative to that file's folder and
// every "folder/.." is folded away.
std::string resolveRelativePath(const std::string& referencingFile, const std::string& name);

// --- Numbers with an accepted-whole flag ------------------------------------------------------
// `accepted` (may be null) is set true only when the whole text was consumed. Leading white space
// and one sign are allowed; a minus before an unsigned number wraps modulo 2^32; a value out of
// range gives the type's largest value (smallest for a negative signed one); the empty text is
// consumed with the value 0.

int parseInt(const std::string& text, bool* accepted = nullptr);
unsigned parseUInt(const std::string& text, bool* accepted = nullptr);
// Hexadecimal, with an optional "0x" / "0X" prefix.
unsigned parseHex(const std::string& text, bool* accepted = nullptr);
// An unsigned decimal; true when it is not 0 ("1"/"0" are the written forms, "true" is rejected).
bool parseBool(const std::string& text, bool* accepted = nullptr);
// Two signed longs separated by white space; accepted when both were read. Missing values are 0.
std::pair<long, long> parsePair(const std::string& text, bool* accepted = nullptr);

// Leading number of the text, as atoi / atof read it (leading white space, one sign); 0 when the
// text does not begin with one. Integers saturate instead of overflowing.
int leadingInt(const std::string& text);
double leadingDouble(const std::string& text);

// --- Number formats ---------------------------------------------------------------------------

std::string longToString(long value);                            // "%ld"
std::string uintToString(unsigned long value, unsigned width = 0);  // "%lu", or "%0<width>lu"
std::string boolToString(bool flag);                             // "1" or "0"
std::string pairToString(long first, long second);               // "%ld %ld"

// --- Points and rectangles --------------------------------------------------------------------

// "x,y" -> (x, y, 0); a text without a comma gives x == y == its leading number.
ofPoint parsePoint2(const std::string& text);
// "x,y,w,h"; a missing field is 0.
ofRectangle parseRect(const std::string& text);
// Fields in fixed notation with 7 digits after the point, joined by ",".
std::string rectToString(const ofRectangle& rect);

// --- Case and encoding ------------------------------------------------------------------------

// ASCII letters only; every other byte is unchanged.
std::string toUpper(const std::string& text);
std::string toLower(const std::string& text);
// Unreserved bytes (A-Z a-z 0-9 - . _ ~) stay; every other byte becomes "%XX" (upper-case hex).
std::string urlEncode(const std::string& text);
