#pragma once
// A video delegate that also hears the players' bus events: "event_video_playback_started",
// "event_video_playback_closed" (finished, closed by the user) and "event_video_playback_ended"
// (finished at its end). Subscribing is left to the user of the class. Main thread only.

#include "core/Event.h"
#include "core/VideoAdDelegate.h"

class VideoPlaybackDelegate : public EventListener, public VideoAdDelegate {
public:
    static constexpr const char* kStarted = "event_video_playback_started";
    static constexpr const char* kClosed = "event_video_playback_closed";
    static constexpr const char* kEnded = "event_video_playback_ended";

    // Maps the three events to the two slots; never consumes.
    bool onEvent(Event* event) override {
        if (!event) return false;
        if (event->name == kStarted) videoPlaybackStarted();
        else if (event->name == kClosed) videoPlaybackFinished(true);
        else if (event->name == kEnded) videoPlaybackFinished(false);
        return false;
    }
};
