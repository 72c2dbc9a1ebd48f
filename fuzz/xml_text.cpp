// The one XML reader every text goes through: the input is the whole text, handed over in a buffer
// of its own size, so a read past its end is seen. A text that does not parse leaves the
// document's error set; one that does is printed and the print read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"

namespace {

std::string print(const TiXmlDocument& document) {
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.CStr();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = [] {
        ofSetLogLevel(OF_LOG_SILENT);  // broken and too deep texts are the normal case here
        return true;
    }();
    (void)silenced;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TiXmlDocument document;
    if (!ofxParseXmlText(document, text)) {
        if (!document.Error()) std::abort();
        return 0;
    }
    const std::string printed = print(document);
    TiXmlDocument again;
    ofxParseXmlText(again, printed);
    ofxXmlSettings settings;
    if (settings.loadFromBuffer(text)) {
        settings.getValue("a:b", 0);
        settings.getNumTags("a");
    }
    return 0;
}
