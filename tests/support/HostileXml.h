#pragma once
// XML texts that broke readers which parsed text on their own: one nested far deeper than the
// parser's recursion can take, and texts cut inside a UTF-8 sequence (longer than a short string's
// inline room, so the text sits in a heap block of its own size and a read past it is seen).
// Each starts with the root the reader expects.

#include <string>
#include <vector>

namespace zs::test {

inline std::vector<std::string> hostileXmlTexts(const std::string& root) {
    const std::string open = "<" + root + ">";
    std::string deep = open;
    for (int i = 0; i < 200000; ++i) deep += "<a>";
    return {
        deep,
        open + "<" + root + "Entry name=\"padding padding padding\">\xf0",
        open + "<" + root + "Entry name=\"padding padding padding\" value=\"\xe2",
        open + "<" + root + "Entry>padding padding padding padding\xdb",
    };
}

}  // namespace zs::test
