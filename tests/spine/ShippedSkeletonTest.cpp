// The shipped mascot: every resolution folder's atlas holds every region its skeleton names, with
// the page picture beside it at the size the atlas gives, and each animation poses it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Spine/AnimationState.h"
#include "Spine/Atlas.h"
#include "Spine/Platform.h"
#include "Spine/Skeleton.h"
#include "Spine/SkeletonJson.h"
#include "kit/ofImage.h"
#include "support/LogCapture.h"

namespace {

class DiskPlatform : public spine::Platform {
public:
    // Streaming from rdbuf() reads through the buffer and leaves the ifstream's own state alone,
    // so good() still tells whether the open worked. An existing but empty file thus counts as
    // read, and a missing one gives false with out empty.
    bool readFile(const std::string& path, std::string& out) override {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        out = text.str();
        return file.good() || !out.empty();
    }
    // A failed ASSERT leaves just this method, not the test: the page then goes uncounted, and the
    // test's check for one page fails too. Only pixels are compared, so no texture is made.
    void loadPageTexture(spine::AtlasPage& page, const std::string& path) override {
        ofImage image;
        image.setUseTexture(false);
        ASSERT_EQ(image.decodeImage(path), 0) << path;
        EXPECT_EQ(image.pixelWidth(), page.width) << path;
        EXPECT_EQ(image.pixelHeight(), page.height) << path;
        ++pages;
    }
    int pages = 0;
};

TEST(ShippedSkeleton, EveryResolutionFolderHoldsTheMascotsRegions) {
    const char* root = std::getenv("ZS_SOURCE_DIR");
    ASSERT_TRUE(root);
    const std::filesystem::path data = std::filesystem::path(root) / "data";
    int folders = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data / "resolution")) {
        if (!entry.is_directory()) continue;
        ++folders;
        zs::test::LogCapture log;
        DiskPlatform platform;
        const auto atlas = spine::Atlas::load((entry.path() / "skeletons/zibble.atlas").string(), platform);
        ASSERT_TRUE(atlas) << entry.path();
        EXPECT_EQ(platform.pages, 1) << entry.path();
        // The attachments point at regions inside the atlas, so the atlas is declared first and
        // outlives the skeleton data.
        const auto skeletonData =
            spine::SkeletonJson(atlas.get()).readSkeletonDataFile((data / "skeletons/zibble.json").string(), platform);
        ASSERT_TRUE(skeletonData) << entry.path();
        // The message is built only when the check fails, so front() is never called on an empty
        // list.
        EXPECT_TRUE(log.lines().empty()) << entry.path() << ": " << log.lines().front();
        spine::Skeleton skeleton(*skeletonData);
        for (const spine::Slot& slot : skeleton.slots()) {
            ASSERT_TRUE(slot.attachment) << slot.data->name;
            EXPECT_TRUE(slot.attachment->region) << slot.data->name;
        }
        for (const char* name : {"idle", "flap", "wave"}) EXPECT_TRUE(skeletonData->findAnimation(name)) << name;
    }
    // Guards the loop: with no folders found, the checks above would pass without having run.
    EXPECT_GE(folders, 6);
}

}  // namespace
