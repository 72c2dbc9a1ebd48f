#pragma once
// Looks up one text value in an XML property list by a dotted key path ("outer.inner").
// Each lookup reads and parses the file anew; nothing is cached. Every failure (missing file,
// broken XML, missing key, a value that is not a "string") gives the empty text.

#include <string>
#include <vector>

class TiXmlElement;

class PlistReader {
public:
    PlistReader() = default;
    virtual ~PlistReader() = default;

    // The text of the "string" element at keyPath in the data file, read through the device.
    virtual std::string readValue(const std::string& fileName, const std::string& keyPath);

    // The same lookup on a parsed document's root element (may be null).
    static std::string findValue(const TiXmlElement* root, const std::string& keyPath);
    // Key names between "."; a trailing "." adds no empty name, a leading one or ".." does.
    static std::vector<std::string> splitKeyPath(const std::string& keyPath);
    // The element after the first "key" child whose text equals name; null when there is none.
    static const TiXmlElement* findKeyValue(const TiXmlElement* dict, const std::string& name);
};
