// The shipped layouts name their text alignments and widget anchors by the reader's own names: a
// name it does not know places the text at the bottom right whatever was meant (a letter header
// once drew its letter at the right edge for "L").

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/LayoutValues.h"

namespace {

namespace fs = std::filesystem;

std::string sourceDir() {
    const char* dir = std::getenv("ZS_SOURCE_DIR");
    return dir ? dir : ".";
}

void collectUnknown(const TiXmlElement* e, const std::string& file, std::vector<std::string>& unknown) {
    for (; e; e = e->NextSiblingElement()) {
        for (const char* attribute : {"align", "anchor"}) {
            const char* name = e->Attribute(attribute);
            if (name && *name && anchorFromName(name) == 0x200u)
                unknown.push_back(file + ": " + e->Value() + " " + attribute + "=\"" + name + "\"");
        }
        collectUnknown(e->FirstChildElement(), file, unknown);
    }
}

TEST(ShippedAlignments, EveryAlignAndAnchorOfTheLayoutsIsANameTheReaderKnows) {
    const fs::path data = fs::path(sourceDir()) / "data";
    ASSERT_TRUE(fs::is_directory(data / "aspect")) << data;
    std::vector<std::string> unknown;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        TiXmlDocument doc;
        if (!doc.LoadFile(entry.path().string().c_str())) continue;
        ++files;
        collectUnknown(doc.RootElement(), fs::relative(entry.path(), data).string(), unknown);
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(unknown.empty()) << ::testing::PrintToString(unknown);
}

}  // namespace
