// Input: a key path, a line feed, then the property-list document.
#include <cstddef>
#include <cstdint>
#include <string>

#include <tinyxml.h>

#include "core/PlistReader.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"

// Splits the input into a key path and a document, then looks up that path and a fixed one in the
// parsed tree; lookup results are dropped, since only returning matters.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = [] {
        ofSetLogLevel(OF_LOG_SILENT);  // broken documents are the normal case here
        return true;
    }();
    (void)silenced;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t lf = input.find('\n');
    // Without a line feed the whole input is the path and the document stays empty.
    const std::string keyPath = lf == std::string::npos ? input : input.substr(0, lf);
    const std::string document = lf == std::string::npos ? std::string() : input.substr(lf + 1);

    // Done before parsing, so paths are split even when the document is broken.
    PlistReader::splitKeyPath(keyPath);
    TiXmlDocument doc;
    if (xmlParseText(document, &doc)) {
        PlistReader::findValue(doc.RootElement(), keyPath);
        PlistReader::findValue(doc.RootElement(), "a.b.c");
    }
    return 0;
}
