// Feeds arbitrary bytes to the CSV reader and checks the table it builds is consistent.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/CSVReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CSVReader reader;
    reader.parseText(text);
    CSVParser* parser = reader.parser();
    std::size_t widest = 0;
    std::size_t bytes = 0;
    for (std::uint32_t r = 0; r < parser->rowCount(); ++r) {
        widest = std::max(widest, parser->cellCount(r));
        for (std::uint32_t c = 0; c < parser->cellCount(r); ++c) bytes += reader.cell(r, c).size();
        if (!reader.cell(r, static_cast<std::uint32_t>(parser->cellCount(r))).empty()) std::abort();
    }
    if (widest != parser->maxCellCount()) std::abort();
    if (bytes > size) std::abort();  // cells only ever hold bytes of the input
    if (!reader.cell(static_cast<std::uint32_t>(parser->rowCount()), 0).empty()) std::abort();

    // The same text with the first byte as delimiter and the second as quote character.
    if (size >= 2) {
        CSVReader other(static_cast<char>(data[0]), static_cast<char>(data[1]));
        other.parseText(text.substr(2));
        other.parseText(text);  // a second parse reuses the parser
    }
    return 0;
}
