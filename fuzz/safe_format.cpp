// Arbitrary bytes as a translated format: the checked filling must never read an argument it was
// not given, and the duration placeholders must never grow a text beyond its arguments.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/SafeFormat.h"
#include "core/TimeFormat.h"
#include "kit/ofLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ofSetLogLevel(OF_LOG_SILENT);
    const std::string format(reinterpret_cast<const char*>(data), size);
    const std::string name = "Mira";
    bool matched = false;
    std::string out = safeFormat(format, {name, -42, 2.5, 7u}, &matched);
    if (matched != formatFits(format, {name, -42, 2.5, 7u})) std::abort();
    // every placeholder is at most 2 + 2 digits of width and precision, so a text grows by a bounded amount
    if (out.size() > format.size() * 120 + 16) std::abort();
    safeFormat(format, {});

    std::string filled = formatPlaceholders(format, {"1", "22", "333", "4444"});
    if (filled.size() > format.size() * 4 + 4) std::abort();  // "{N}" is 3 bytes, the longest argument 4
    return 0;
}
