#pragma once
// What a platform's video player tells about a video it was asked to play (Device::playVideoAd).
// Main thread.

class VideoAdDelegate {
public:
    virtual ~VideoAdDelegate() = default;
    virtual void videoPlaybackStarted() = 0;
    // closedByUser: the player closed it before its end.
    virtual void videoPlaybackFinished(bool closedByUser) = 0;
};
