/*
 * Runs an ImageManager against small PNG files in a temporary folder, with a RecordingGraphics
 * standing in for the real backend so that uploads and live textures can be counted. The fixture
 * sets up two resolution folders, and the tests follow an image through lookup, fall-back,
 * reduction, upload, release and purge by its cache state and use count. The loader tests add a
 * second thread: DecodeGate holds it inside a decode, the test arranges the queue or the cache
 * meanwhile, and waitUntilSettled polls until the outcome can be read.
 */
#include "render/ImageManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/Installed.h"
#include "LogCapture.h"
#include "MemoryDevice.h"
#include "TempDir.h"
#include "TestImages.h"
#include "core/EventNames.h"
#include "kit/RecordingGraphics.h"
#include "platform/win/WinDevice.h"
#include "render/RenderHooks.h"
#include "render/ScreenScaler.h"

namespace {

using State = ImageManager::CacheState;

// The recorder is installed by the constructor, before SetUp asks for the current backend.
// TearDown runs before the members are destroyed, so the manager gives its textures back while the
// recorder is still in place.
class ImageManagerTest : public ::testing::Test {
protected:
    ImageManagerTest() : m_scoped(&graphics) {}

    void SetUp() override {
        ScreenScaler::resetInstance();
        ofResetMainThread();
        GraphicsBackend::current();  // this thread is the main thread; the loader would abort on a call
        manager = std::make_unique<ImageManager>();
        manager->setDataPath(dir.file("data") + "/");
        // Index 0 is the chosen folder with one pixel to a design unit. Index 1 is the fall-back,
        // where a pixel covers two units, so a 5 pixel wide file there stands for a width of 10.
        manager->setResolution(0, {"1024x768", 1.0f});
        manager->setResolution(1, {"512x384", 2.0f});
    }
    void TearDown() override {
        // Goes first because destroying the manager joins the loader thread and frees textures,
        // which needs the backend and the temporary folder to exist.
        manager.reset();
        ScreenScaler::resetInstance();
    }

    std::string fileOf(const std::string& folder, const std::string& name) const {
        return dir.file("data/resolution/" + folder + "/" + name);
    }
    // ASSERT_TRUE in a helper leaves the helper and not the test, so after a failed write the test
    // is marked failed but runs on to its next line.
    void put(const std::string& folder, const std::string& name, int w, int h) {
        ASSERT_TRUE(zs::test::writeSolidPng(fileOf(folder, name), w, h, 0xff0000ffu));
    }
    // Builds a fresh list on each call, holding the uploads since the last clearCalls, so a test
    // asks again after each step instead of keeping an old result.
    std::vector<GraphicsCall> uploads() const { return graphics.callsOf(GraphicsCall::Upload); }

    zs::test::TempDir dir;
    RecordingGraphics graphics;
    std::unique_ptr<ImageManager> manager;

private:
    ScopedGraphics m_scoped;
};

TEST_F(ImageManagerTest, ImagePathsLieInTheResolutionFolders) {
    EXPECT_EQ(manager->getImagePath("a/b.png", 0), dir.file("data/resolution/1024x768/a/b.png"));
    // The slash at the front of the name does not double the separator after the folder.
    EXPECT_EQ(manager->getImagePath("/a.png", 1), dir.file("data/resolution/512x384/a.png"));
    // without an entry the path points straight into "resolution"; the lookup inserts nothing
    EXPECT_EQ(manager->getImagePath("a.png", 5), dir.file("data/resolution/a.png"));
    EXPECT_EQ(manager->resolutionCount(), 2);
    // An index without an entry resolves to scale 0, which tells it apart from the two real
    // folders with scales 1 and 2.
    EXPECT_EQ(manager->resolveImage(5).scale, 0.0f);

    // The half-resolution folder is found by its scale: index 0 has scale 1, so the entry with
    // scale 2 is the match.
    EXPECT_EQ(manager->getHalfResolutionPath("a.png", 0), fileOf("512x384", "a.png"));
    EXPECT_EQ(manager->getHalfResolutionPath("a.png", 1), "");  // already half size
    manager->setDataPath("");
    EXPECT_EQ(manager->getImagePath("a.png", 0), "resolution/1024x768/a.png");
    manager->setResolution(1, {"512x384", 1.5f});
    EXPECT_EQ(manager->getHalfResolutionPath("a.png", 0), "");  // no folder of scale 2 exactly
}

// Two requests for a.png give one image with two uses and one upload. Releasing takes the uses
// back but leaves the image cached, and it is purgeUnused that frees what has no use left.
TEST_F(ImageManagerTest, UsesAreCountedAndOnlyUnheldImagesArePurged) {
    put("1024x768", "a.png", 10, 20);
    put("1024x768", "b.png", 4, 4);
    ScalingImage* first = manager->getImage("a.png");
    ScalingImage* second = manager->getImage("a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(manager->useCount("a.png"), 2u);
    EXPECT_EQ(uploads().size(), 1u);  // the second was a hit

    // This use of b.png is kept to the end of the test, which is what protects it from both purges
    // below.
    ScalingImage* held = manager->getImage("b.png");
    ASSERT_NE(held, nullptr);
    manager->releaseImage("a.png");
    manager->releaseImage("a.png");
    manager->releaseImage("a.png");  // never below 0
    EXPECT_EQ(manager->useCount("a.png"), 0u);
    EXPECT_EQ(manager->cacheState("a.png"), State::Ready);  // released is not freed

    EXPECT_TRUE(manager->purgeUnused());
    EXPECT_EQ(manager->cacheState("a.png"), State::Absent);
    EXPECT_EQ(manager->cacheState("b.png"), State::Ready);
    // The result tells whether anything was freed. The first purge removed a.png; now b.png alone
    // is left and it is held, so the answer is false.
    EXPECT_FALSE(manager->purgeUnused());
    EXPECT_EQ(graphics.liveTextures(), 1);  // a's texture went with it
}

// One row of the lookup table: the files to write, the limits to set and the image expected. In
// the rows below, scale is the folder's scale times relativeScale times divisor. A smaller file
// found on disk raises relativeScale, while pixels reduced after loading raise divisor.
struct LookupCase {
    const char* what;
    const char* name;
    // A row with one file leaves the second entry as {}, whose null folder makes the loop skip it.
    struct File {
        const char* folder;
        const char* file;
        int w, h;
    } files[2];
    bool listed;          // in the shrink list
    float shrink;         // with this divisor
    int maxTexture;
    int pixelW, pixelH;   // loaded
    // With the screen factor at 1 the design width is the pixel width times scale: the
    // quarter-size row has 3 x 4 = 12, the exactly fitted one 64 x 1.5625 = 100.
    float scale, relativeScale, divisor;
    float designW;        // with the screen's scale factor 1
    State chosenFolder;   // what the cache holds for the chosen folder's file afterwards
};

// The fitted row shows the arithmetic: 100 pixels against a limit of 64 give the divisor 100 / 64
// = 1.5625, and the height 10 / 1.5625 = 6.4 is rounded up to 7. The halved row needs 128 / 64 =
// 2, so its 32 rows become 16.
TEST_F(ImageManagerTest, LookupsFallBackAndReduceAsTheFilesAndLimitsDemand) {
    const LookupCase cases[] = {
        {"chosen folder", "c0.png", {{"1024x768", "c0.png", 10, 20}, {}}, false, 0, 1024, 10, 20, 1, 1, 1, 10, State::Ready},
        {"fall-back folder of scale 2", "c1.png", {{"512x384", "c1.png", 5, 10}, {}}, false, 0, 1024, 5, 10, 2, 1, 1, 10,
         State::Failed},
        {"half-size variant", "c2.png", {{"1024x768", "c2.png_2", 5, 10}, {}}, false, 0, 1024, 5, 10, 2, 2, 1, 10,
         State::Ready},
        {"quarter-size variant", "c3.png", {{"1024x768", "c3.png_4", 3, 5}, {}}, false, 0, 1024, 3, 5, 4, 4, 1, 12,
         State::Ready},
        {"larger than a texture: halved", "c4.png", {{"1024x768", "c4.png", 128, 32}, {}}, false, 0, 64, 64, 16, 2, 1, 2,
         128, State::Ready},
        {"larger by a fraction: fitted exactly", "c5.png", {{"1024x768", "c5.png", 100, 10}, {}}, false, 0, 64, 64, 7,
         1.5625f, 1, 1.5625f, 100, State::Ready},
        {"shrink list 4", "c6.png", {{"1024x768", "c6.png", 40, 40}, {}}, true, 4, 1024, 10, 10, 4, 1, 4, 40, State::Ready},
        {"shrink list 2 takes the half-resolution file", "c7.png",
         {{"1024x768", "c7.png", 40, 40}, {"512x384", "c7.png", 20, 20}}, true, 2, 1024, 20, 20, 2, 2, 1, 40,
         State::Ready},
        {"shrink list 2 without a half-resolution file", "c8.png", {{"1024x768", "c8.png", 40, 40}, {}}, true, 2, 1024,
         20, 20, 2, 1, 2, 40, State::Ready},
        {"shrink divisor 1: as it is", "c9.png", {{"1024x768", "c9.png", 40, 40}, {}}, true, 1, 1024, 40, 40, 1, 1, 1, 40,
         State::Ready},
        {"shrink divisor 0: as it is", "c10.png", {{"1024x768", "c10.png", 40, 40}, {}}, true, 0, 1024, 40,
         40, 1, 1, 1, 40, State::Ready},
        {"negative shrink divisor: as it is", "c11.png", {{"1024x768", "c11.png", 40, 40}, {}}, true, -3, 1024, 40, 40, 1,
         1, 1, 40, State::Ready},
    };
    // The rows share one manager, so what one row caches or lists is still there for the next.
    // Each row therefore has a file name of its own and sets the texture limit again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& f : c.files)
            if (f.folder) put(f.folder, f.file, f.w, f.h);
        if (c.listed) manager->addShrinkName(c.name, c.shrink);
        manager->setMaxTextureSize(c.maxTexture);
        ScalingImage* image = manager->getImage(c.name);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixelWidth(), c.pixelW);
        EXPECT_EQ(image->pixelHeight(), c.pixelH);
        EXPECT_FLOAT_EQ(image->scale, c.scale);
        EXPECT_FLOAT_EQ(image->relativeScale, c.relativeScale);
        EXPECT_FLOAT_EQ(image->divisor, c.divisor);
        EXPECT_NEAR(image->getWidth(), c.designW, 0.01);
        // Asks about index 0 even when the image came from elsewhere. In the fall-back row the
        // chosen folder has no file, so its entry is Failed although the request succeeded.
        EXPECT_EQ(manager->cacheState(c.name, 0), c.chosenFolder);
    }
}

// The first load finds 256 pixels against a limit of 64 and notes the divisor 256 / 64 = 4 for the
// name. The note outlives the cached image, so the load after the purge reduces before it uploads.
TEST_F(ImageManagerTest, AReducedNameIsReducedAtOnceTheNextTime) {
    put("1024x768", "big.png", 256, 64);
    manager->setMaxTextureSize(64);
    ASSERT_NE(manager->getImage("big.png"), nullptr);
    EXPECT_FLOAT_EQ(manager->shrinkDivisor("big.png"), 4.0f);
    // The image has one use from the request above, and the purge would pass over it without this
    // release.
    manager->releaseImage("big.png");
    ASSERT_TRUE(manager->purgeUnused());
    // Forgets the uploads of the first load, so the count below belongs to the reload alone.
    graphics.clearCalls();
    ScalingImage* again = manager->getImage("big.png");
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(uploads().size(), 1u);  // no full-size load first
    EXPECT_EQ(uploads()[0].rect.width, 64);
    // 64 pixels times the divisor 4 give the original 256 units back. The width is worked out on
    // each call, so the same image answers 256 / 2 = 128 once the screen factor is 2.
    EXPECT_EQ(again->getWidth(), 256);
    // the screen's scale factor turns design units into image pixels
    ScreenScaler::instance().setScaleFactor(2.0f);
    EXPECT_EQ(again->getWidth(), 128);
}

// The same name lies in both folders with different sizes, so the pixel width tells which file was
// used. The failed upload uses up the chosen folder and the request goes on to the next one, whose
// upload succeeds.
TEST_F(ImageManagerTest, AFailedUploadIsNotCachedAsLoaded) {
    put("1024x768", "a.png", 8, 8);
    put("512x384", "a.png", 4, 4);
    graphics.failNextUpload(3);
    ScalingImage* image = manager->getImage("a.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), 4);  // the next folder's
    EXPECT_EQ(image->scale, 2.0f);
    EXPECT_EQ(manager->cacheState("a.png", 0), State::Failed);
    EXPECT_EQ(manager->cacheState("a.png", 1), State::Ready);
}

TEST_F(ImageManagerTest, OutOfTextureMemoryPurgesUnheldImagesAndTriesAgain) {
    put("1024x768", "old.png", 8, 8);
    put("1024x768", "new.png", 8, 8);
    put("1024x768", "other.png", 8, 8);
    // Loaded and then released, old.png is cached without a use and is the one image a purge can
    // free.
    ASSERT_NE(manager->getImage("old.png"), nullptr);
    manager->releaseImage("old.png");
    // Unlike the failure in the test before, this one makes the manager purge and repeat the
    // upload, so new.png still ends up Ready from the chosen folder.
    graphics.failNextUpload(2);
    ASSERT_NE(manager->getImage("new.png"), nullptr);
    EXPECT_EQ(manager->cacheState("old.png"), State::Absent);
    EXPECT_EQ(manager->cacheState("new.png"), State::Ready);

    // nothing left to purge: the folder fails and the next one is tried
    graphics.failNextUpload(2);
    // new.png is held and old.png is gone, so a purge frees nothing. other.png has no file in the
    // second folder either, which makes the whole request null.
    EXPECT_EQ(manager->getImage("other.png"), nullptr);
    EXPECT_EQ(manager->cacheState("other.png", 0), State::Failed);
}

// Covers both ways to fail, no file and a file that is no picture. Each name is asked for twice,
// and the four requests must leave two reports in the log, one for each name.
TEST_F(ImageManagerTest, AMissingOrBrokenImageIsLoggedOnceAndGivesNull) {
    zs::test::LogCapture log;
    // The output stream creates the file but not its folders, so they have to exist first.
    std::filesystem::create_directories(fileOf("1024x768", ""));
    std::ofstream(fileOf("1024x768", "broken.png")) << "not a picture";
    for (const char* name : {"missing.png", "missing.png", "broken.png", "broken.png"})
        EXPECT_EQ(manager->getImage(name), nullptr) << name;
    EXPECT_EQ(manager->cacheState("missing.png", 0), State::Failed);
    EXPECT_EQ(manager->cacheState("missing.png", 1), State::Failed);
    int reports = 0;
    // Counts the manager's own lines by their tag, so that other messages caught by the capture do
    // not matter.
    for (const auto& line : log.lines())
        if (line.find("[ImageManager]") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 2);

    EXPECT_EQ(manager->getImageOrNull(""), nullptr);
    EXPECT_EQ(manager->cacheState("", 0), State::Absent);
}

// A device that loads full paths through the image's own loader, as the desktop device does.
class LoadingDevice : public zs::test::MemoryDevice {
public:
    // Keeps a reference and not a copy, so a loader put into the hooks after the device was built
    // is used from then on. The full-path test relies on this.
    explicit LoadingDevice(const DesktopDeviceHooks& hooks) : m_hooks(hooks) {}
    bool loadPlatformImage(const std::string& path, bool flag, ofImage* image) override {
        auto& load = m_hooks.loadImage;
        // The flag is handed on inverted. Without a loader in the hooks the answer is false, which
        // the manager has to treat as a failed load.
        return load ? load(image, path, !flag) : false;
    }

private:
    const DesktopDeviceHooks& m_hooks;  // the start-up's; outlives the device
};

// Runs the same kind of request with an empty hook and then with the loader installed. The first
// must end as null and Failed, the second as a loaded image.
TEST_F(ImageManagerTest, FullPathsLoadThroughTheDeviceWithoutFallBack) {
    DesktopDeviceHooks hooks;  // a device that loads nothing is not a loaded image
    LoadingDevice device(hooks);
    zs::test::ScopedDevice scopedDevice(&device);
    const std::string path = dir.file("elsewhere/full.png");
    ASSERT_TRUE(zs::test::writeSolidPng(path, 6, 6, 0x00ff00ffu));
    EXPECT_EQ(manager->getImage(path, false, true), nullptr);
    EXPECT_EQ(manager->cacheState(path, 0, true), State::Failed);

    installImageLoadHook(hooks);
    // A second file keeps this load apart from the Failed entry that the first path has left in
    // the cache.
    const std::string other = dir.file("elsewhere/full2.png");
    ASSERT_TRUE(zs::test::writeSolidPng(other, 6, 6, 0x00ff00ffu));
    // The last argument marks the name as a full path. cacheState and useCount take the same mark
    // in third place, but releaseImage takes it in second place, directly after the name.
    ScalingImage* image = manager->getImage(other, false, true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), 6);
    EXPECT_EQ(manager->useCount(other, 0, true), 1u);
    manager->releaseImage(other, true);
    EXPECT_EQ(manager->useCount(other, 0, true), 0u);
}

// The aspect event empties the resolution table, so there is no folder scale to apply. The width
// must then be the plain 6 pixels, not a value scaled by 0.
TEST_F(ImageManagerTest, WithoutAResolutionTableFullPathsKeepTheirPixelSize) {
    DesktopDeviceHooks hooks;
    installImageLoadHook(hooks);
    LoadingDevice device(hooks);
    zs::test::ScopedDevice scopedDevice(&device);
    Event aspect(kSystemAspectChangingEvent, 0, 0);
    manager->onEvent(&aspect);
    const std::string path = dir.file("elsewhere/full.png");
    ASSERT_TRUE(zs::test::writeSolidPng(path, 6, 6, 0x00ff00ffu));
    ScalingImage* image = manager->getImage(path, false, true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 6.0f);
    manager->releaseImage(path, true);
    EXPECT_EQ(manager->useCount(path, 0, true), 0u);
}

// Holds the loader inside its first decode until released, and notes every decoded path.
class DecodeGate {
public:
    explicit DecodeGate(ImageManager& manager) {
        manager.setDecodeObserver([this](const std::string& path) {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The path is noted before the wait, so waitForDecodes counts decodes that have begun,
            // not ones that are finished.
            m_paths.push_back(path);
            m_changed.notify_all();
            // Waiting gives up the mutex, which lets the test thread read the paths and open the
            // gate. Once m_open is true the condition holds at once and later decodes pass without
            // stopping.
            m_changed.wait(lock, [this] { return m_open; });
        });
    }
    // Ten seconds is the limit for a loader that never arrives, so the test fails instead of
    // hanging. As in put, the assertion leaves this method and not the test.
    void waitForDecodes(std::size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        ASSERT_TRUE(m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_paths.size() >= count; }));
    }
    // Nothing sets m_open back to false, so a gate holds the loader for one stretch. A test that
    // needs a second stop creates another gate.
    void open() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // Returns a copy taken under the lock, since the loader may be adding a path at the same
    // moment.
    std::vector<std::string> paths() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_paths;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_paths;
    bool m_open = false;
};

// Polls until the loader has nothing queued and the name's file is no longer loading.
void waitUntilSettled(ImageManager& manager, const std::string& name, int index = 0) {
    // 2000 rounds of 5 milliseconds make about ten seconds before the wait is given up.
    for (int i = 0; i < 2000; ++i) {
        // One read of the state: two reads could see Absent, then Loading, and pass both checks.
        const State state = manager.cacheState(name, index);
        // An empty queue is not enough: the loader may have taken the request and not yet marked
        // the file as Loading. Absent therefore counts as unsettled, and a name that ends up
        // Absent must not be waited for here.
        if (manager.loader().queuedRequests() == 0 && state != State::Loading && state != State::Absent) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    FAIL() << name << " never settled";
}

TEST_F(ImageManagerTest, TheLoaderDecodesTheNewestRequestFirstAndTheMainThreadUploads) {
    for (const char* name : {"x.png", "a.png", "b.png", "c.png"}) put("1024x768", name, 4, 4);
    DecodeGate gate(*manager);
    manager->loader().addRequest("x.png", 0);
    // The loader has to be inside x.png before the others are added, otherwise it could take one
    // of them first and the order would depend on timing.
    gate.waitForDecodes(1);
    manager->loader().addRequest("a.png", 3);
    manager->loader().addRequest("b.png", 2);
    manager->loader().addRequest("c.png", 1);
    gate.open();
    // a.png was added first of the three waiting names and is decoded last, so once it has settled
    // the others are done too.
    waitUntilSettled(*manager, "a.png");
    EXPECT_EQ(gate.paths(), (std::vector<std::string>{fileOf("1024x768", "x.png"), fileOf("1024x768", "c.png"),
                                                      fileOf("1024x768", "b.png"), fileOf("1024x768", "a.png")}));
    EXPECT_EQ(manager->cacheState("c.png"), State::Decoded);
    EXPECT_TRUE(uploads().empty());  // decoding made no texture

    // Asking for the decoded image makes its texture on this thread and counts the first use,
    // which moves it from Decoded to Ready.
    ScalingImage* image = manager->getImage("c.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(manager->cacheState("c.png"), State::Ready);
    EXPECT_EQ(manager->useCount("c.png"), 1u);
    EXPECT_EQ(uploads().size(), 1u);
    // decoded and never asked for: purged like any unheld image
    EXPECT_TRUE(manager->purgeUnused());
    EXPECT_EQ(manager->cacheState("a.png"), State::Absent);
    EXPECT_EQ(manager->cacheState("c.png"), State::Ready);
}

TEST_F(ImageManagerTest, ANameAskedForBeforeTheLoaderReachesItLoadsAtOnce) {
    for (const char* name : {"x.png", "a.png"}) put("1024x768", name, 4, 4);
    DecodeGate gate(*manager);
    manager->loader().addRequest("x.png");
    gate.waitForDecodes(1);
    manager->loader().addRequest("a.png");
    ASSERT_NE(manager->getImage("a.png"), nullptr);
    EXPECT_EQ(manager->cacheState("a.png"), State::Ready);
    gate.open();
    waitUntilSettled(*manager, "x.png");
    EXPECT_EQ(gate.paths().size(), 1u);  // the loader found a.png cached and left it
    // The queued request added no use of its own; the one counted here belongs to getImage.
    EXPECT_EQ(manager->useCount("a.png"), 1u);
}

// A decoded image whose upload fails leaves the chosen folder Absent, where a direct load that
// fails leaves it Failed. That is why the second request here can reach the 8 pixel file again.
TEST_F(ImageManagerTest, ADecodedImageWhoseUploadFailsIsDroppedNotCached) {
    put("1024x768", "a.png", 8, 8);
    put("512x384", "a.png", 4, 4);
    manager->loader().addRequest("a.png");
    waitUntilSettled(*manager, "a.png");
    ASSERT_EQ(manager->cacheState("a.png"), State::Decoded);
    graphics.failNextUpload(3);
    ScalingImage* image = manager->getImage("a.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->scale, 2.0f);  // the next folder's
    EXPECT_EQ(manager->cacheState("a.png", 0), State::Absent);
    // dropped, so the next request loads it again
    ScalingImage* again = manager->getImage("a.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pixelWidth(), 8);
    EXPECT_EQ(manager->cacheState("a.png", 0), State::Ready);
}

TEST_F(ImageManagerTest, AFileTheLoaderCannotDecodeIsStillFoundAsAReducedVariant) {
    put("1024x768", "v.png_2", 4, 4);  // only the half-size file exists
    DecodeGate gate(*manager);
    // Opened before any request, so this gate stops nothing and serves to count the decodes.
    gate.open();
    manager->loader().addRequest("v.png");
    gate.waitForDecodes(2);  // the chosen folder, then the fall-back
    // Waits for Loading to end instead of calling waitUntilSettled, which would take an Absent
    // state for a request not yet begun. The loop gives up after about two seconds.
    for (int i = 0; i < 400 && manager->cacheState("v.png", 1) == State::Loading; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ScalingImage* image = manager->getImage("v.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->relativeScale, 2.0f);
    EXPECT_EQ(manager->cacheState("v.png", 0), State::Ready);
}

// The loader stores both files at full size, and the reduction happens in getImage before the
// upload. big.png goes from 128 to 64 pixels and keeps its width of 128 units; listed.png has 40 /
// 4 = 10 pixels.
TEST_F(ImageManagerTest, AQueuedImageTooLargeForATextureIsReducedWhenAskedFor) {
    put("1024x768", "big.png", 128, 32);
    put("1024x768", "listed.png", 40, 40);
    manager->setMaxTextureSize(64);
    manager->addShrinkName("listed.png", 4);
    manager->loader().addRequest("big.png");
    manager->loader().addRequest("listed.png");
    waitUntilSettled(*manager, "big.png");
    waitUntilSettled(*manager, "listed.png");
    ASSERT_EQ(manager->cacheState("big.png"), State::Decoded);
    graphics.clearCalls();
    ScalingImage* big = manager->getImage("big.png");
    ScalingImage* listed = manager->getImage("listed.png");
    ASSERT_NE(big, nullptr);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(big->pixelWidth(), 64);
    EXPECT_EQ(big->getWidth(), 128);
    EXPECT_EQ(listed->pixelWidth(), 10);
    for (const auto& upload : uploads()) EXPECT_LE(upload.rect.width, 64);  // nothing oversized sent
}

// At the time of the upload a.png has no use yet, so by its count it is as purgeable as old.png.
// The purge must free old.png and leave the image being uploaded alone.
TEST_F(ImageManagerTest, APurgeForTheUploadOfADecodedImageSparesThatImage) {
    put("1024x768", "old.png", 8, 8);
    put("1024x768", "a.png", 8, 8);
    ASSERT_NE(manager->getImage("old.png"), nullptr);
    manager->releaseImage("old.png");
    manager->loader().addRequest("a.png");
    waitUntilSettled(*manager, "a.png");
    ASSERT_EQ(manager->cacheState("a.png"), State::Decoded);  // held by nobody yet
    graphics.failNextUpload(2);
    ScalingImage* image = manager->getImage("a.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), 8);
    EXPECT_EQ(manager->cacheState("a.png"), State::Ready);
    EXPECT_EQ(manager->cacheState("old.png"), State::Absent);
}

TEST_F(ImageManagerTest, ARequestForANameBeingDecodedWaitsForTheDecode) {
    put("1024x768", "a.png", 4, 4);
    DecodeGate gate(*manager);
    manager->loader().addRequest("a.png");
    gate.waitForDecodes(1);
    // getImage blocks this thread until the decode ends, so the gate has to be opened from another
    // one. The pause gives getImage time to start waiting.
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        gate.open();
    });
    ScalingImage* image = manager->getImage("a.png");
    // Joined before the assertion, because a failing ASSERT returns from the test and destroying a
    // thread that is still joinable ends the program.
    opener.join();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(manager->cacheState("a.png"), State::Ready);
    EXPECT_EQ(gate.paths().size(), 1u);  // decoded once, by the loader
}

TEST_F(ImageManagerTest, TheLoaderFallsBackAndTheAspectChangeMayClearTheTableMeanwhile) {
    put("512x384", "low.png", 4, 4);
    DecodeGate gate(*manager);
    manager->loader().addRequest("low.png");
    gate.waitForDecodes(1);
    gate.open();
    // Waits on index 1, since index 0 ends as Absent and would never count as settled.
    waitUntilSettled(*manager, "low.png", 1);
    EXPECT_EQ(manager->cacheState("low.png", 0), State::Absent);  // left to a request of the main thread
    EXPECT_EQ(manager->cacheState("low.png", 1), State::Decoded);

    // A new gate starts closed with no paths, so the loader stops in the first decode of gone.png
    // and the table can be emptied under it.
    DecodeGate second(*manager);
    manager->loader().addRequest("gone.png");
    second.waitForDecodes(1);
    Event aspect(kSystemAspectChangingEvent, 0, 0);
    EXPECT_FALSE(manager->onEvent(&aspect));
    EXPECT_EQ(manager->resolutionCount(), 0);
    second.open();
    for (int i = 0; i < 400 && manager->loader().queuedRequests() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Leaves time for a wrong second decode to show up, since its absence cannot be waited for.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(second.paths().size(), 1u);  // with no table left it stops after the first folder
}

// No gate is used, so the loader may be at any point of the three requests when the manager goes.
// b.png still has a use, and its texture must be freed all the same.
TEST_F(ImageManagerTest, DestroyingTheManagerFinishesWhatTheLoaderIsDoing) {
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        put("1024x768", name, 4, 4);
        manager->loader().addRequest(name);
    }
    ASSERT_NE(manager->getImage("b.png"), nullptr);
    manager.reset();  // joins the loader, then frees every image
    EXPECT_EQ(graphics.liveTextures(), 0);
}

}  // namespace
