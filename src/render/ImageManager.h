#pragma once
// The image cache of the program. An image name is a path relative to a resolution folder; the
// manager turns it into a file of the chosen folder, keeps one image per file with a count of its
// holders, falls back to the lower-resolution folders and to the reduced variants of a file
// ("_2", "_4"), reduces images larger than the driver's largest texture, and frees unreferenced
// images on request. The loader thread decodes queued names in the background.
//
// The loader decodes only the file of the folder asked for, at full size; a file it cannot decode,
// and one that must be reduced, is left to the main thread's request, which also tries the reduced
// variants and reduces.
//
// Threads: every public operation runs on the main thread, except loadInBackground (the loader
// thread) and the loader's addRequest (any). The cache has its own lock; the resolution table and
// the shrink list share another, held only to copy or change an entry, so the aspect change may
// clear the table while a decode runs. The loader never touches the graphics backend.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/CriticalSection.h"
#include "core/Event.h"
#include "render/ImageLoaderThread.h"
#include "render/ScalingImage.h"

struct ResolutionEntry {
    std::string folder;  // a "WIDTHxHEIGHT" folder under "resolution" of the data folder
    float scale = 0;     // magnification against the chosen folder: 1 for it, 2 for a half-size one
};

class ImageManager : public EventListener {
public:
    enum class CacheState { Absent, Loading, Decoded, Ready, Failed };

    // The largest texture comes from the current graphics backend; the loader starts at once.
    ImageManager();
    // Stops and joins the loader (it decodes what is still queued), then deletes every image.
    ~ImageManager() override;
    ImageManager(const ImageManager&) = delete;
    ImageManager& operator=(const ImageManager&) = delete;

    // The data folder (trailing "/" dropped); image paths are built below its "resolution" folder.
    // Set up before images are asked for. Empty: paths relative to the working folder.
    void setDataPath(const std::string& path);
    // data folder / "resolution" / folder of the index / name, joined by single slashes.
    std::string getImagePath(const std::string& name, int index) const;

    // One more holder of the image of name, looked for from the resolution of index on; null when
    // no folder has it (logged once per name). isFullPath: name is a file path, loaded through the
    // device, without fall-back. keepPixels keeps the decoded pixels after the upload.
    ScalingImage* getImage(const std::string& name, bool keepPixels = false, bool isFullPath = false, int index = 0);
    // Null for an empty name, without touching the cache.
    ScalingImage* getImageOrNull(const std::string& name);
    // One holder less of the first resolution that has the name; frees nothing.
    void releaseImage(const std::string& name, bool isFullPath = false);
    // Deletes every decoded or ready image nobody holds; true when one went.
    bool purgeUnused();

    // A copy of the entry; an empty folder and scale 0 when the index has none (nothing inserted).
    ResolutionEntry resolveImage(int index) const;
    void setResolution(int index, const ResolutionEntry& entry);
    int resolutionCount() const;
    // The path of name in the first folder of scale 2, when the folder of index has scale 1 or less.
    std::string getHalfResolutionPath(const std::string& name, int index) const;
    // An existing name keeps its divisor. A divisor of 1 or less leaves the image as it is.
    void addShrinkName(const std::string& name, float divisor);
    float shrinkDivisor(const std::string& name) const;  // 0 when the name has none

    // "system_aspect_changing_event" empties the resolution table. Never consumes.
    bool onEvent(Event* event) override;

    // Loader thread: decodes the pixels of name (no texture) from the resolution of index on,
    // unless the file is cached already. True when this call decoded it.
    bool loadInBackground(const std::string& name, bool keepPixels, int index);

    ImageLoaderThread& loader() { return *m_loader; }
    int maxTextureSize() const { return m_maxTextureSize; }
    void setMaxTextureSize(int size) { m_maxTextureSize = size; }

    // What the cache holds for the file of name in the resolution of index.
    CacheState cacheState(const std::string& name, int index = 0, bool isFullPath = false);
    std::uint32_t useCount(const std::string& name, int index = 0, bool isFullPath = false);
    // Called on the loader thread with each path just before it is decoded (tests watch the order).
    void setDecodeObserver(std::function<void(const std::string& path)> observer);

private:
    struct CacheEntry {
        CacheState state = CacheState::Loading;
        std::uint32_t refCount = 0;
        std::unique_ptr<ScalingImage> image;
    };
    struct Loaded {
        std::unique_ptr<ScalingImage> image;
        int code = 1;
    };

    static std::string cacheKey(const std::string& path);
    float resolutionScale(int index) const;
    // The image of one file: from the cache, or loaded now; counts a holder.
    ScalingImage* lookUpOrLoad(const std::string& name, const std::string& key, const std::string& path,
                               const std::string& halfPath, bool keepPixels, bool isFullPath);
    // Makes the texture of an image the loader decoded, or waits while it decodes; nothing when
    // the loader gave the file up meanwhile.
    std::optional<ScalingImage*> settle(const std::string& name, const std::string& key, const std::string& path,
                                        bool keepPixels);
    // In the shrink list, or larger than a texture.
    bool mustBeReduced(const std::string& name, ScalingImage& image) const;
    Loaded loadFitted(const std::string& name, const std::string& path, const std::string& halfPath,
                      bool keepPixels, bool isFullPath);
    // fitName: reduce a picture too large for a texture, and list the name so.
    Loaded loadImageFile(const std::string& path, bool keepPixels, bool isFullPath, float divisor,
                         float relativeScale, const std::string* fitName = nullptr);

    std::string m_dataPath;  // main thread writes at set-up only

    mutable CriticalSection m_tableLock;  // guards m_resolutions and m_shrinkList
    std::map<int, ResolutionEntry> m_resolutions;
    std::map<std::string, float> m_shrinkList;

    CriticalSection m_cacheLock;  // guards m_cache and its entries
    std::map<std::string, CacheEntry> m_cache;

    int m_maxTextureSize = 1024;
    std::set<std::string> m_reportedMissing;  // names logged as missing; main thread
    std::function<void(const std::string&)> m_decodeObserver;  // set before images are queued
    std::unique_ptr<ImageLoaderThread> m_loader;  // last: started once the rest exists
};
