/*
 * Checks how a dotted key path is followed through a property list, first on a parsed document,
 * then through files held by an in-memory device. A path is split into names, each name but the
 * last must lead to a dict, and only a string element gives a value. A missing file, broken XML
 * and an unknown key all give an empty string, so a caller cannot tell these cases apart.
 */
#include "core/PlistReader.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "support/MemoryDevice.h"

using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

namespace {

// Mixes plain entries with edge cases: a repeated key, an element that is no key, an empty key
// name and a last key with no value after it.
const char* kLinks = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>store</key><string>https://store.test/zs</string>
  <key>count</key><integer>3</integer>
  <key>empty</key><string/>
  <key>flag</key><true/>
  <key>promo</key>
  <dict>
    <key>banner</key><string>https://promo.test/banner</string>
    <key>deep</key><dict><key>x</key><string>deep value</string></dict>
  </dict>
  <key>store</key><string>second store</string>
  <comment>not a key</comment>
  <key></key><string>empty key</string>
  <key>last</key>
</dict>
</plist>
)";

}  // namespace

TEST(PlistReader, FindsStringValuesByKeyPath) {
    TiXmlDocument doc;
    doc.Parse(kLinks);
    struct Row {
        const char* path;
        const char* value;
    };
    const Row rows[] = {
        {"store", "https://store.test/zs"},  // the first of a repeated key wins
        {"count", ""},                       // not a string
        {"flag", ""},
        {"empty", ""},
        {"promo", ""},                       // a dict is no value
        {"promo.banner", "https://promo.test/banner"},
        {"promo.banner.", "https://promo.test/banner"},
        {"promo.deep.x", "deep value"},
        {"store.banner", ""},                // a path through a string
        {"promo.missing", ""},
        {"missing", ""},
        {"last", ""},                        // a key without a value element
        {"", ""},
        {".", "empty key"},                  // a lone "." names the empty key
        {".store", ""},                      // ...whose value is not a dict
        {"..", ""},
        {"not a key", ""},
    };
    for (const auto& row : rows) EXPECT_EQ(PlistReader::findValue(doc.RootElement(), row.path), row.value) << row.path;
    EXPECT_EQ(PlistReader::findValue(nullptr, "store"), "");
}

TEST(PlistReader, KeyPathSplitsAtDots) {
    struct Row {
        const char* path;
        std::vector<std::string> names;
    };
    // A trailing dot adds no name but a leading one does: "a." gives one name, ".a" gives two.
    // This is why "promo.banner." finds the banner in the test above.
    const Row rows[] = {
        {"", {}}, {"a", {"a"}}, {"a.b", {"a", "b"}}, {"a.", {"a"}}, {".a", {"", "a"}}, {"a..b", {"a", "", "b"}},
    };
    for (const auto& row : rows) EXPECT_EQ(PlistReader::splitKeyPath(row.path), row.names) << row.path;
}

TEST(PlistReader, ReadsTheFileOnEveryCall) {
    MemoryDevice device;
    ScopedDevice installed(&device);
    PlistReader reader;
    EXPECT_EQ(reader.readValue("data/links.plist", "store"), "");
    device.dataFiles["data/links.plist"] = kLinks;
    EXPECT_EQ(reader.readValue("data/links.plist", "store"), "https://store.test/zs");
    // The same reader sees the new text at once, so nothing is kept from the earlier read.
    device.dataFiles["data/links.plist"] = "<plist><dict><key>store</key><string>new</string></dict></plist>";
    EXPECT_EQ(reader.readValue("data/links.plist", "store"), "new");
    device.dataFiles["data/links.plist"] = "<plist/>";
    EXPECT_EQ(reader.readValue("data/links.plist", "store"), "");
    // The key element is closed by the wrong tag, so the XML is malformed.
    device.dataFiles["data/links.plist"] = "<plist><dict><key>store</string></dict>";
    EXPECT_EQ(reader.readValue("data/links.plist", "store"), "");
}

TEST(PlistReader, DeviceLinksComeFromTheLinksFile) {
    MemoryDevice device;
    ScopedDevice installed(&device);
    EXPECT_EQ(device.getPlistLink("promo.banner"), "");
    // getPlistLink takes no file name; this path is the one it reads.
    device.dataFiles["data/links.plist"] = kLinks;
    EXPECT_EQ(device.getPlistLink("promo.banner"), "https://promo.test/banner");
    EXPECT_EQ(device.getPlistLink("nothing"), "");
}
