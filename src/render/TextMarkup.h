#pragma once
// The inline markup of game texts and the word wrapper. "{{color=AARRGGBB}}" (hexadecimal) starts
// a span in that colour, "{{/color}}" ends it, "{{img=name}}" puts an image between the words;
// any other "{{...}}" is removed. In wrapped text "|" marks where a word may be hyphenated and
// "_" (like the space) where a line may break. Texts of any length; nothing is kept between calls.

#include <cstdint>
#include <string>
#include <vector>

class ScalingFont;

struct MarkupRun {
    std::uint32_t position = 0;  // byte offset in the text without its tags
    std::uint32_t colour = 0;    // 0xAARRGGBB
    std::string image;           // not empty: an image span
    bool closing = false;        // from a "{{/color}}"
    bool operator==(const MarkupRun&) const = default;
};

struct MarkedText {
    std::string text;  // tags removed
    std::vector<MarkupRun> runs;  // in text order
};

// Colour tags, closing tags (a run of closeColour) and image tags.
MarkedText parseMarkup(const std::string& text, std::uint32_t closeColour);
// Colour and closing tags only (a closing tag gives 0xFFFFFFFF); image tags are removed.
MarkedText parseColorMarkup(const std::string& text);

// Breaks a text without tags into lines no wider than width (design units); the runs move with
// the characters they stand before. widest: the widest line, measured to its last glyph's edge;
// lines: how many lines the result has (a final newline ends the last line).
MarkedText wrapText(const ScalingFont& font, int width, const MarkedText& text, int* widest = nullptr,
                    int* lines = nullptr);

// Breaks a marked-up text into lines no wider than width and gives it back with its colour tags;
// image tags are lost. Width 0 or less gives the text unchanged and writes no output. height:
// lines x lineHeight (0: the font's line height in design units, truncated).
std::string wrapMarkupText(const ScalingFont& font, int width, int lineHeight, int* widest, int* height,
                           const std::string& text);

// True when the text wrapped at width (design units) breaks none of its words: it breaks only at
// spaces and "_". widest: the widest word, measured to its last glyph's edge.
bool wordsFitWhole(const ScalingFont& font, int width, const std::string& text, int* widest = nullptr);

// The text with tags put back before their runs' positions; runs at or past the end are dropped.
std::string writeColorTags(const MarkedText& text);
