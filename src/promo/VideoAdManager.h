#pragma once
// Video ads: the list of "videoads/videoads.json" of the aspect folder, a layout registered for
// each ad ("videoad_" + the ad's name in lower case + "_layout"), and the event "play_video_ad",
// whose first text names the video to play through the device. Only on a device that can play
// video ads (Device::isVideoAdAvailable); on the desktop it stays idle: nothing is read, no
// setting default is set, no event is heard. The application holds one. Main thread only.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/Event.h"

class Config;

struct VideoAd {
    std::string name;
    std::string layout;              // path of the ad's layout file; may be ""
    std::vector<std::string> files;  // paths of its video files, in list order
};

struct VideoAdHooks {
    // Adds a layout descriptor (name, class, path) to the layout manager; unset: none is added.
    std::function<void(const std::string&, const std::string&, const std::string&)> addLayout;
    // A data file's path (Application::getDataPath); unset: the name itself.
    std::function<std::string(const std::string&)> dataPath;
    // The settings store; unset or null: no defaults and no element map.
    std::function<Config*()> settings;
};

class VideoAdManager : public EventListener {
public:
    static constexpr const char* kPlayEvent = "play_video_ad";

    VideoAdManager() = default;
    ~VideoAdManager() override;
    VideoAdManager(const VideoAdManager&) = delete;
    VideoAdManager& operator=(const VideoAdManager&) = delete;

    void setHooks(VideoAdHooks hooks) { m_hooks = std::move(hooks); }
    // path: the list's full path (read with Device::readDataFile). False when the device plays
    // no video ads or the list cannot be read.
    virtual bool load(const std::string& path);
    // Rebuilds the element -> ad map from "video_ad_show_elements".
    void updateShowElements();
    // "play_video_ad" and "event_config_file_update"; never consumes.
    bool onEvent(Event* event) override;

    const std::map<std::string, VideoAd>& ads() const { return m_ads; }
    std::map<std::string, std::string> adsByElement() const;

private:
    VideoAdHooks m_hooks;
    std::map<std::string, VideoAd> m_ads;
    std::map<std::string, std::string> m_adsByElement;  // element name -> ad name
    mutable std::mutex m_lock;                          // guards m_adsByElement
};
