#include "render/TextMarkup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "core/StringUtils.h"
#include "render/CharacterMap.h"
#include "render/ScalingFont.h"

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

MarkedText parse(const std::string& text, bool images, std::uint32_t closeColour) {
    MarkedText out;
    out.text.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find("{{", pos);
        const std::size_t close = open == std::string::npos ? open : text.find("}}", open + 2);
        if (close == std::string::npos) break;
        out.text.append(text, pos, open - pos);
        const std::string content = text.substr(open + 2, close - open - 2);
        const auto at = static_cast<std::uint32_t>(out.text.size());
        if (startsWith(content, "color=")) {
            bool whole = false;
            const unsigned value = parseHex(content.substr(6), &whole);
            if (whole) out.runs.push_back({at, value, {}, false});
        } else if (startsWith(content, "/color")) {
            out.runs.push_back({at, closeColour, {}, true});
        } else if (images && startsWith(content, "img=") && content.size() > 4) {
            out.runs.push_back({at, 0, content.substr(4), false});
        }
        pos = close + 2;
    }
    out.text.append(text, pos, std::string::npos);
    return out;
}

enum class Kind : std::uint8_t { Plain, Break, Newline, SoftHyphen, HyphenGap };
enum class Shown : std::uint8_t { Kept, Dropped, LineBreak, Hyphen };

struct Token {
    std::size_t start = 0;   // byte offset in the unwrapped text
    std::size_t length = 0;  // 0 for the gap after a soft hyphen
    std::uint32_t codePoint = 0;
    Kind kind = Kind::Plain;
    Shown shown = Shown::Kept;
    bool forcedBreakBefore = false;
};

std::vector<Token> tokenize(const std::string& text) {
    std::vector<Token> tokens;
    tokens.reserve(text.size());  // at most one a byte, and a gap for each "|"
    const char* base = text.data();
    const char* end = base + text.size();
    std::size_t pos = 0;
    while (pos < text.size()) {
        Token t;
        t.start = pos;
        t.length = decodeUtf8(base + pos, end, t.codePoint);
        if (t.length == 1) {
            const char c = text[pos];
            t.kind = c == '\n' ? Kind::Newline : c == ' ' || c == '_' ? Kind::Break : c == '|' ? Kind::SoftHyphen : Kind::Plain;
        }
        tokens.push_back(t);
        if (t.kind == Kind::SoftHyphen) {
            Token gap;
            gap.start = pos + 1;
            gap.kind = Kind::HyphenGap;
            tokens.push_back(gap);
        }
        pos += t.length;
    }
    return tokens;
}

// Whole design units a character adds to a line.
int advanceOf(const ScalingFont& font, std::uint32_t c, std::uint32_t previous) {
    return static_cast<int>(font.getCharacterWidth(c, previous, false, false) / ScalingFont::scaleFactor());
}

// Marks the breaks of the line that starts at `first`; returns where the next line starts. One
// pass over the line: the nearest break point back from where it overflows is kept on the way,
// a soft hyphen's width with its "-" measured as it is passed, so a line of any number of tokens
// costs their number.
std::size_t breakLine(const ScalingFont& font, int width, std::vector<Token>& tokens, std::size_t first) {
    const float s = ScalingFont::scaleFactor();
    int w = 0;
    float exact = 0;  // the line's width so far as a hyphen before the next token would see it
    std::uint32_t previous = 0;
    bool measured = false;  // a character before this one is on the line
    std::size_t breakAt = first;  // the last break point passed; first: none
    for (std::size_t i = first; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == Kind::Newline) return i + 1;
        if (t.kind == Kind::SoftHyphen) {
            if (i > first &&
                static_cast<int>(exact + font.getCharacterWidth('-', previous, true, false) / s) <= width)
                breakAt = i;
            continue;
        }
        if (t.kind == Kind::HyphenGap) continue;
        if (t.kind == Kind::Break && i > first) breakAt = i;
        w += advanceOf(font, t.codePoint, previous);
        exact += font.getCharacterWidth(t.codePoint, previous, false, false) / s;
        previous = t.codePoint;
        if (w <= width) {
            measured = true;
            continue;
        }
        // overflow at i: the nearest break point back on this line
        if (breakAt > first) {
            Token& b = tokens[breakAt];
            if (b.kind == Kind::Break) {
                b.shown = Shown::LineBreak;
                return breakAt + 1;
            }
            b.shown = Shown::Hyphen;
            tokens[breakAt + 1].shown = Shown::LineBreak;
            return breakAt + 2;
        }
        if (!measured) {
            // a character wider than the whole line stands alone on it
            if (i + 1 < tokens.size() && tokens[i + 1].kind == Kind::Break) {
                tokens[i + 1].shown = Shown::LineBreak;
                return i + 2;
            }
            if (i + 1 < tokens.size() && tokens[i + 1].kind != Kind::Newline) tokens[i + 1].forcedBreakBefore = true;
            return i + 1;
        }
        t.forcedBreakBefore = true;
        return i;
    }
    return tokens.size();
}

}  // namespace

MarkedText parseMarkup(const std::string& text, std::uint32_t closeColour) { return parse(text, true, closeColour); }

MarkedText parseColorMarkup(const std::string& text) { return parse(text, false, 0xFFFFFFFFu); }

MarkedText wrapText(const ScalingFont& font, int width, const MarkedText& text, int* widest, int* lines) {
    std::vector<Token> tokens = tokenize(text.text);
    int lineCount = 0;
    for (std::size_t first = 0; first < tokens.size(); ++lineCount) first = breakLine(font, width, tokens, first);

    // Soft hyphens that did not break are dropped with their gap.
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == Kind::SoftHyphen && tokens[i].shown == Shown::Kept) {
            tokens[i].shown = Shown::Dropped;
            tokens[i + 1].shown = Shown::Dropped;
        }

    MarkedText out;
    out.text.reserve(text.text.size() + 16);
    std::vector<std::size_t> outAt(text.text.size() + 1, 0);  // output offset of each input byte
    std::size_t mapped = 0;
    auto mapUpTo = [&](std::size_t inputByte) {
        for (; mapped <= inputByte && mapped < outAt.size(); ++mapped) outAt[mapped] = out.text.size();
    };
    for (const Token& t : tokens) {
        if (t.forcedBreakBefore) out.text += '\n';
        if (t.length == 0) {
            if (t.shown == Shown::LineBreak) out.text += '\n';
            continue;
        }
        mapUpTo(t.start);
        switch (t.shown) {
            case Shown::Kept: out.text.append(text.text, t.start, t.length); break;
            case Shown::Dropped: break;
            case Shown::LineBreak: out.text += '\n'; break;
            case Shown::Hyphen: out.text += '-'; break;
        }
    }
    mapUpTo(text.text.size());
    for (MarkupRun run : text.runs) {
        run.position = static_cast<std::uint32_t>(outAt[std::min<std::size_t>(run.position, text.text.size())]);
        out.runs.push_back(std::move(run));
    }

    if (widest) {
        int best = 0;
        std::size_t start = 0;
        while (start <= out.text.size()) {
            std::size_t end = out.text.find('\n', start);
            if (end == std::string::npos) end = out.text.size();
            if (end > start) best = std::max(best, static_cast<int>(font.getRangeWidth(out.text, start, end, true)));
            start = end + 1;
        }
        *widest = best;
    }
    if (lines) *lines = lineCount;
    return out;
}

std::string writeColorTags(const MarkedText& text) {
    std::string out;
    out.reserve(text.text.size() + text.runs.size() * 18);
    std::size_t next = 0;
    auto flush = [&](std::size_t upTo) {
        out.append(text.text, next, upTo - next);
        next = upTo;
    };
    for (const MarkupRun& run : text.runs) {
        if (run.position >= text.text.size()) break;
        flush(run.position);
        if (run.closing) {
            out += "{{/color}}";
        } else {
            char tag[32];
            std::snprintf(tag, sizeof tag, "{{color=%08lx}}", static_cast<unsigned long>(run.colour));
            out += tag;
        }
    }
    flush(text.text.size());
    return out;
}

bool wordsFitWhole(const ScalingFont& font, int width, const std::string& text, int* widest) {
    // Each word on a line of its own: wrapped, it takes more lines only where one is broken.
    MarkedText words = parseColorMarkup(text);
    std::size_t count = 1;
    for (char& c : words.text)
        if (c == ' ' || c == '_') {
            c = '\n';
            ++count;
        } else if (c == '\n') {
            ++count;
        }
    int lines = 0;
    wrapText(font, width, words, nullptr, &lines);
    if (widest) wrapText(font, INT_MAX / 4, words, widest, nullptr);
    return static_cast<std::size_t>(lines) <= count;
}

std::string wrapMarkupText(const ScalingFont& font, int width, int lineHeight, int* widest, int* height,
                           const std::string& text) {
    if (width <= 0) return text;
    if (widest) *widest = 0;
    if (height) *height = 0;
    int lines = 0;
    const MarkedText wrapped = wrapText(font, width, parseColorMarkup(text), widest, &lines);
    if (height) {
        const int line = lineHeight != 0 ? lineHeight : static_cast<int>(font.getLineHeight());
        const long long total = static_cast<long long>(lines) * line;  // a line height may be large
        *height = static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
    }
    return writeColorTags(wrapped);
}
