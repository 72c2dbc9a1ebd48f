#pragma once
// Video ads: the list of "videoads/videoads.json". The application holds one; the load stage reads
// the list. Main thread only.
//
// So far the list is kept as read; no ad is shown.

#include <string>

class VideoAdManager {
public:
    VideoAdManager() = default;
    virtual ~VideoAdManager() = default;
    VideoAdManager(const VideoAdManager&) = delete;
    VideoAdManager& operator=(const VideoAdManager&) = delete;

    // The list file through the device; a missing file leaves the list empty (false).
    virtual bool load(const std::string& path);
    const std::string& listText() const { return m_list; }

private:
    std::string m_list;
};
