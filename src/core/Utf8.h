#pragma once
// UTF-8 characters one at a time: the fonts load only the glyphs of the characters collected here,
// and text routines step through a text with utf8SequenceLength. Nothing here validates: a broken
// sequence is measured by its first byte like any other.

#include <set>
#include <string>

// The characters of a text, each one UTF-8 sequence (1 to 6 bytes) held as a short text, each once,
// in plain byte order.
using CharacterSet = std::set<std::string>;

// Length of the sequence a lead byte starts, 1 to 6. Continuation bytes (0x80-0xBF) and 0xFD-0xFF
// count as one-byte characters of their own.
int utf8SequenceLength(unsigned char lead);

// Adds every character of text; a sequence cut short by the end of the text is added as the bytes
// that are there.
void addUtf8Characters(CharacterSet& characters, const std::string& text);

// All characters of the set, concatenated in set order.
std::string joinCharacters(const CharacterSet& characters);
