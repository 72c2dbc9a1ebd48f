/*
 * Hands out reference-counted images from a cache keyed by file path, trying the resolution
 * folders in index order until one yields a picture. Whoever finds no entry inserts a loading one
 * under the cache lock and does the work outside it, so two threads never decode the same path at
 * once. The loader thread stops at decoded pixels; the next getImage for that path makes the
 * texture in settle and marks the entry ready. Oversized pictures are shrunk and their divisor
 * remembered by name. Running out of memory purges unreferenced entries and tries again.
 */
#include "render/ImageManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "core/Device.h"
#include "core/EventNames.h"
#include "core/StringUtils.h"
#include "kit/GraphicsBackend.h"
#include "kit/ofLog.h"

namespace {

// The image's own load codes.
constexpr int kLoaded = 0;
// The only code that makes loadImageFile go on to the next smaller file.
constexpr int kNotDecoded = 1;
// Makes the callers purge unused images and try again for as long as a purge frees something.
constexpr int kOutOfMemory = 2;
constexpr int kInvalidOperation = 3;

// path, then path_2, path_4: the same picture at half and a quarter of its size.
std::string makePartName(const std::string& path, int part) {
    return part == 1 ? path : path + "_" + std::to_string(part);
}

}  // namespace

ImageManager::ImageManager() : m_maxTextureSize(GraphicsBackend::current().maxTextureSize()) {
    if (m_maxTextureSize <= 0) m_maxTextureSize = 1024;
    // Created last: the worker starts at once and calls back into this object.
    m_loader = std::make_unique<ImageLoaderThread>(*this);
}

ImageManager::~ImageManager() {
    // The worker is joined before the cache goes, because it may still be storing an image there.
    m_loader.reset();
    ScopedLock lock(m_cacheLock);
    m_cache.clear();
}

void ImageManager::setDataPath(const std::string& path) {
    // Read without a lock by the loader thread too, so the path has to be set before images are
    // queued. A path of slashes only ends up empty and counts as no data folder.
    m_dataPath = path;
    while (!m_dataPath.empty() && m_dataPath.back() == '/') m_dataPath.pop_back();
}

std::string ImageManager::getImagePath(const std::string& name, int index) const {
    const std::string relative = joinPath("resolution", joinPath(resolveImage(index).folder, name));
    // as the application's data paths: relative to the working folder without a data folder
    if (m_dataPath.empty()) return relative;
    return m_dataPath + "/" + relative;
}

std::string ImageManager::cacheKey(const std::string& path) {
    // "a/b.png" and "/a/b.png" share the key "/a/b.png", so one file never gets two entries
    // through its leading slash.
    return !path.empty() && path.front() == '/' ? path : "/" + path;
}

ResolutionEntry ImageManager::resolveImage(int index) const {
    ScopedLock lock(m_tableLock);
    auto it = m_resolutions.find(index);
    return it == m_resolutions.end() ? ResolutionEntry{} : it->second;
}

void ImageManager::setResolution(int index, const ResolutionEntry& entry) {
    ScopedLock lock(m_tableLock);
    m_resolutions[index] = entry;
}

int ImageManager::resolutionCount() const {
    ScopedLock lock(m_tableLock);
    return static_cast<int>(m_resolutions.size());
}

float ImageManager::resolutionScale(int index) const {
    ScopedLock lock(m_tableLock);
    auto it = m_resolutions.find(index);
    // Without a resolution table (no folder matched) an image keeps its pixel size rather than none.
    return it == m_resolutions.end() ? 1.0f : it->second.scale;
}

// Finds the first folder whose scale is exactly 2, the one holding half-size pictures. The result
// is empty if there is none, or if the folder at index already has a scale above 1.
std::string ImageManager::getHalfResolutionPath(const std::string& name, int index) const {
    int half = -1;
    {
        ScopedLock lock(m_tableLock);
        auto it = m_resolutions.find(index);
        if (it != m_resolutions.end() && it->second.scale > 1.0f) return {};
        for (const auto& [k, entry] : m_resolutions)
            if (entry.scale == 2.0f) {
                half = k;
                break;
            }
    }
    return half < 0 ? std::string() : getImagePath(name, half);
}

void ImageManager::addShrinkName(const std::string& name, float divisor) {
    ScopedLock lock(m_tableLock);
    // emplace keeps an existing entry, so the first divisor recorded for a name stays in force.
    m_shrinkList.emplace(name, divisor);
}

float ImageManager::shrinkDivisor(const std::string& name) const {
    ScopedLock lock(m_tableLock);
    auto it = m_shrinkList.find(name);
    // 0 means not listed; callers act only on values above 1.
    return it == m_shrinkList.end() ? 0.0f : it->second;
}

bool ImageManager::onEvent(Event* event) {
    if (event && event->name == kSystemAspectChangingEvent) {
        ScopedLock lock(m_tableLock);
        // Cached images stay under their old paths. Until setResolution fills the table again,
        // resolutionScale gives 1 and releaseImage finds no folder to search.
        m_resolutions.clear();
    }
    return false;
}

// The observer is called on the thread that runs loadInBackground, outside the cache lock, so it
// must not assume the main thread.
void ImageManager::setDecodeObserver(std::function<void(const std::string& path)> observer) {
    ScopedLock lock(m_cacheLock);
    m_decodeObserver = std::move(observer);
}

ScalingImage* ImageManager::getImageOrNull(const std::string& name) {
    return name.empty() ? nullptr : getImage(name, false, false, 0);
}

// Returns an image with one reference added, to be given back through releaseImage, or null. With
// three resolutions and index 1 it tries folders 1 and 2; a full path gets a single try, and so
// does an empty table.
ScalingImage* ImageManager::getImage(const std::string& name, bool keepPixels, bool isFullPath, int index) {
    for (;; ++index) {
        const std::string path = isFullPath ? name : getImagePath(name, index);
        const std::string halfPath = isFullPath ? std::string() : getHalfResolutionPath(name, index);
        if (ScalingImage* image = lookUpOrLoad(name, cacheKey(path), path, halfPath, keepPixels, isFullPath)) {
            // Worked out anew on each call, since the table may have changed while the image was
            // cached. Divisor 1, a half-size file (2) and a folder scale of 2 give 4.
            image->scale = image->divisor * image->relativeScale * resolutionScale(index);
            return image;
        }
        if (isFullPath || index + 1 >= resolutionCount()) break;
    }
    // insert reports true only the first time, so a missing name is logged once however often it
    // is asked for.
    if (m_reportedMissing.insert(name).second)
        ofLogError("ImageManager") << "cannot load image \"" << name << "\" in any resolution";
    return nullptr;
}

ScalingImage* ImageManager::lookUpOrLoad(const std::string& name, const std::string& key, const std::string& path,
                                         const std::string& halfPath, bool keepPixels, bool isFullPath) {
    for (;;) {
        {
            ScopedLock lock(m_cacheLock);
            auto it = m_cache.find(key);
            if (it == m_cache.end()) {
                // Inserted under the same lock as the lookup, which claims the load: the loader
                // thread sees the entry and leaves this path alone.
                m_cache[key].refCount = 1;  // a new entry is loading, for this caller
                break;
            }
            if (it->second.state == CacheState::Ready) {
                ++it->second.refCount;
                return it->second.image.get();
            }
            if (it->second.state == CacheState::Failed) return nullptr;
        }
        // The loader gave the file up when it returns nothing; then it is looked for here.
        if (std::optional<ScalingImage*> settled = settle(name, key, path, keepPixels)) return *settled;
    }

    // Decoded and uploaded outside the lock; the entry stays "loading" meanwhile.
    Loaded loaded = loadFitted(name, path, halfPath, keepPixels, isFullPath);
    while (loaded.code == kOutOfMemory && purgeUnused()) loaded = loadFitted(name, path, halfPath, keepPixels, isFullPath);

    ScopedLock lock(m_cacheLock);
    // Finds the entry inserted above, because purgeUnused passes over loading entries.
    CacheEntry& entry = m_cache[key];
    if (loaded.image && loaded.code == kLoaded) {
        entry.state = CacheState::Ready;  // the caller's reference was counted on insertion
        entry.image = std::move(loaded.image);
        return entry.image.get();
    }
    // The failure is remembered: purgeUnused leaves it in place, and later requests for this path
    // get null without touching the file.
    entry.state = CacheState::Failed;
    entry.refCount = 0;
    entry.image.reset();
    return nullptr;
}

// Waits for an entry another caller has claimed. A pointer is a ready image with its reference
// counted, null means it failed, and nullopt means the entry is gone and lookUpOrLoad should claim
// the path itself.
std::optional<ScalingImage*> ImageManager::settle(const std::string& name, const std::string& key,
                                                  const std::string& path, bool keepPixels) {
    for (;;) {
        {
            ScopedLock lock(m_cacheLock);
            auto it = m_cache.find(key);
            if (it == m_cache.end()) return std::nullopt;
            CacheEntry& entry = it->second;
            if (entry.state == CacheState::Ready) {
                ++entry.refCount;
                return entry.image.get();
            }
            if (entry.state == CacheState::Failed) return nullptr;
            if (entry.state == CacheState::Decoded && mustBeReduced(name, *entry.image)) {
                // decoded at full size by the loader: loaded again here, reduced
                m_cache.erase(it);
                return std::nullopt;
            }
            if (entry.state == CacheState::Decoded) {
                // Out of a purge's reach while its texture is made, so a purge cannot delete it.
                entry.state = CacheState::Loading;
                // Runs with the cache lock held, and purgeUnused enters that lock again on the
                // same thread, so it has to be re-entrant. The iterator survives the purge because
                // this entry is loading.
                int code = entry.image->loadImage(path, !keepPixels);
                while (code == kOutOfMemory && purgeUnused()) code = entry.image->loadImage(path, !keepPixels);
                if (code == kLoaded) {
                    entry.state = CacheState::Ready;
                    ++entry.refCount;
                    return entry.image.get();
                }
                // Removed instead of marked failed, so a later request tries this path again;
                // getImage meanwhile moves on to the next folder.
                m_cache.erase(it);
                return nullptr;
            }
        }
        // the loader thread is decoding it
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool ImageManager::mustBeReduced(const std::string& name, ScalingImage& image) const {
    // settle calls this under the cache lock and shrinkDivisor takes the table lock, which fixes
    // the order: code holding the table lock must not enter the cache lock.
    return shrinkDivisor(name) > 1.0f || std::max(image.pixelWidth(), image.pixelHeight()) > m_maxTextureSize;
}

// Chooses how to get a picture within the texture limit. A name listed with divisor 2 first tries
// the ready-made half-size file, drawn at twice its size, then the full file shrunk. An unlisted
// name is loaded, measured and, if too large, listed for next time.
ImageManager::Loaded ImageManager::loadFitted(const std::string& name, const std::string& path,
                                              const std::string& halfPath, bool keepPixels, bool isFullPath) {
    const float divisor = shrinkDivisor(name);
    if (divisor > 1.0f) {
        if (divisor == 2.0f && !halfPath.empty()) {
            Loaded half = loadImageFile(halfPath, keepPixels, isFullPath, 1.0f, 2.0f);
            if (half.image) return half;
        }
        return loadImageFile(path, keepPixels, isFullPath, divisor, 1.0f);
    }
    Loaded loaded = loadImageFile(path, keepPixels, isFullPath, 1.0f, 1.0f, name.empty() ? nullptr : &name);
    // what the device loaded is measured only now
    if (loaded.image && !name.empty()) {
        const int largest = std::max(loaded.image->pixelWidth(), loaded.image->pixelHeight());
        if (largest > m_maxTextureSize) {
            // Frees the oversized image before the second load, so the two are not in memory
            // together. A 4096 pixel picture on a 2048 limit comes back with divisor 2.
            loaded.image.reset();
            const float shrink = static_cast<float>(largest) / static_cast<float>(m_maxTextureSize);
            addShrinkName(name, shrink);
            loaded = loadImageFile(path, keepPixels, isFullPath, shrink, 1.0f);
        }
    }
    return loaded;
}

// Tries the file, then its _2 and _4 variants. The image is null unless a load succeeded or ended
// in kInvalidOperation; the code tells the caller which failure it was. lookUpOrLoad caches only
// kLoaded.
ImageManager::Loaded ImageManager::loadImageFile(const std::string& path, bool keepPixels, bool isFullPath,
                                                 float divisor, float relativeScale, const std::string* fitName) {
    Loaded out;
    out.image = std::make_unique<ScalingImage>();
    if (divisor != 1.0f) {
        out.image->divisor = divisor;
        out.image->scale = divisor;
    }
    int part = 1;
    for (int n : {1, 2, 4}) {
        part = n;
        const std::string file = makePartName(path, n);
        if (isFullPath) {
            Device* device = getDevice();
            // The device answers true on failure; without rendering installed it answers false
            // without loading, so the texture itself is the proof.
            const bool failed = !device || device->loadPlatformImage(file, keepPixels, out.image.get()) ||
                                !out.image->hasTexture();
            out.code = failed ? kNotDecoded : kLoaded;
        } else {
            if (fitName) {
                // decoded first, so that a picture too large for a texture is reduced before any upload
                if (!out.image->decodePixels(file)) {
                    out.code = kNotDecoded;
                    continue;
                }
                const int largest = std::max(out.image->pixelWidth(), out.image->pixelHeight());
                if (largest > m_maxTextureSize) {
                    // A fractional divisor: 3000 pixels on a 2048 texture become 2048, not 1500.
                    const float shrink = static_cast<float>(largest) / static_cast<float>(m_maxTextureSize);
                    addShrinkName(*fitName, shrink);
                    out.image->divisor = shrink;
                    out.image->scale = shrink;
                }
            }
            out.code = out.image->loadImage(file, !keepPixels);
        }
        // Running out of memory also ends the search, so the caller can purge and retry the larger
        // file before a smaller one is considered.
        if (out.code != kNotDecoded) break;
    }
    if (out.code == kLoaded || out.code == kInvalidOperation) {
        // Makes up for the smaller file: the _4 variant from the half-size folder is drawn at 4 x
        // 2 = 8 times its pixels.
        const float magnification = static_cast<float>(part) * relativeScale;
        if (magnification != 1.0f) {
            out.image->relativeScale = magnification;
            out.image->scale *= magnification;
        }
        return out;
    }
    out.image.reset();
    return out;
}

// Gives back one reference. The caller does not say which folder served the image, so the folders
// are searched from 0 and the first entry that is present and not failed is taken: with folder 0
// failed and folder 1 at count 2, folder 1 drops to 1.
void ImageManager::releaseImage(const std::string& name, bool isFullPath) {
    std::vector<std::string> keys;
    if (isFullPath) {
        keys.push_back(cacheKey(name));
    } else {
        const int count = resolutionCount();
        for (int index = 0; index < count; ++index) keys.push_back(cacheKey(getImagePath(name, index)));
    }
    ScopedLock lock(m_cacheLock);
    for (const std::string& key : keys) {
        auto it = m_cache.find(key);
        if (it == m_cache.end() || it->second.state == CacheState::Failed) continue;
        // At 0 the image stays cached for reuse until a purge; the count never wraps below 0.
        if (it->second.state == CacheState::Ready && it->second.refCount > 0) --it->second.refCount;
        return;
    }
}

// Deletes images nobody holds, so a pointer from getImage is good only while its reference is
// kept. Loading entries are skipped because someone is about to fill them. The result ends the
// retry loops once nothing more can be freed.
bool ImageManager::purgeUnused() {
    ScopedLock lock(m_cacheLock);
    bool erased = false;
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        const CacheEntry& entry = it->second;
        if (entry.refCount == 0 && (entry.state == CacheState::Decoded || entry.state == CacheState::Ready)) {
            it = m_cache.erase(it);
            erased = true;
        } else {
            ++it;
        }
    }
    return erased;
}

// Returns true only if this call decoded a picture and stored it. A folder without a usable file,
// or already marked failed, leads on to the next index.
bool ImageManager::loadInBackground(const std::string& name, bool /*keepPixels*/, int index) {
    for (;; ++index) {
        const std::string path = getImagePath(name, index);
        const std::string key = cacheKey(path);
        bool mine = false;
        std::function<void(const std::string&)> observer;
        {
            ScopedLock lock(m_cacheLock);
            auto it = m_cache.find(key);
            if (it == m_cache.end()) {
                // Lookup and claim share one lock, so a getImage arriving now waits in settle
                // instead of decoding the file a second time.
                m_cache.emplace(key, CacheEntry{});  // loading, held by nobody
                mine = true;
                observer = m_decodeObserver;
            } else if (it->second.state == CacheState::Decoded || it->second.state == CacheState::Ready) {
                return false;  // the main thread's image: not touched here
            }
        }
        if (mine) {
            // Called on the copy taken under the lock, so setDecodeObserver may replace the
            // original meanwhile.
            if (observer) observer(path);
            auto image = std::make_unique<ScalingImage>();
            const bool decoded = image->decodePixels(path);
            // Set before it is shared: once cached, only the main thread writes its fields.
            if (decoded) image->scale = image->divisor * image->relativeScale * resolutionScale(index);
            ScopedLock lock(m_cacheLock);
            if (decoded) {
                CacheEntry& entry = m_cache[key];
                entry.state = CacheState::Decoded;
                entry.image = std::move(image);
                return true;
            }
            // Not marked failed: a request on the main thread still looks for the reduced
            // variants this path does not try.
            m_cache.erase(key);
        }
        if (index + 1 >= resolutionCount()) return false;
    }
}

// A snapshot, since the loader thread may change the state once the lock is released. Asking does
// not create an entry.
ImageManager::CacheState ImageManager::cacheState(const std::string& name, int index, bool isFullPath) {
    const std::string key = cacheKey(isFullPath ? name : getImagePath(name, index));
    ScopedLock lock(m_cacheLock);
    auto it = m_cache.find(key);
    return it == m_cache.end() ? CacheState::Absent : it->second.state;
}

// 0 covers both an absent entry and a cached image that nobody holds; cacheState tells them apart.
std::uint32_t ImageManager::useCount(const std::string& name, int index, bool isFullPath) {
    const std::string key = cacheKey(isFullPath ? name : getImagePath(name, index));
    ScopedLock lock(m_cacheLock);
    auto it = m_cache.find(key);
    return it == m_cache.end() ? 0 : it->second.refCount;
}
