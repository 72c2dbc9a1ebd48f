#pragma once
// An image playing a sequence of pictures, each for its own time, once or in a loop
// ("Animation"); started, restarted and stopped by the bus events it names, which it hears from
// the start of its appearance until the appearance completes. PeriodicAnimatedImage
// ("PeriodicAnimation") plays the sequence once after each random pause. Pictures come from the
// installed ImageManager, one reference per loaded frame. Main thread only.

#include <cstddef>
#include <string>
#include <vector>

#include "core/Event.h"
#include "ui/KImage.h"

class AnimatedImage : public KImage, public EventListener {
public:
    struct FrameDescription {
        std::string imagePath;
        double durationMs = 100;
    };
    struct Frame {
        ScalingImage* image = nullptr;  // one reference held in the ImageManager; may be null
        double durationMs = 100;
    };

    AnimatedImage() = default;
    explicit AnimatedImage(const std::string& name) : KImage(name) {}

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didAppear() override;
    void loadResources(bool async) override;
    void releaseResources() override;
    void update(double dtMs) override;
    // "play" (resume), "play" forced (restart), "stop"; never consumes.
    bool onEvent(Event* event) override;

    // Shows the frame at index when there is one; time and playing stay.
    void setFrame(std::size_t index);
    void restart();
    void play() { m_playing = true; }
    void stop() { m_playing = false; }

    bool isPlaying() const { return m_playing; }
    bool isLooping() const { return m_looping; }
    // The frame shown; the frame count when there is none.
    std::size_t currentFrame() const { return m_currentFrame; }
    double frameTime() const { return m_frameTime; }
    const std::vector<FrameDescription>& frameDescriptions() const { return m_frameDescriptions; }
    const std::vector<Frame>& frames() const { return m_frames; }
    const std::vector<std::string>& eventNames() const { return m_eventNames; }

    // "250ms", "0.25s" and "0.25" are 250 ms; any other ending gives 100 ms.
    static double parseDuration(const std::string& text);

protected:
    void showCurrent();
    void clearFrames();
    // Gives back the reference of every loaded frame that has an image.
    void releaseFrames();

    std::vector<FrameDescription> m_frameDescriptions;
    std::vector<std::string> m_eventNames;
    std::vector<Frame> m_frames;
    std::size_t m_currentFrame = 0;
    double m_frameTime = 0;
    bool m_looping = true;
    bool m_playing = true;
};

class PeriodicAnimatedImage : public AnimatedImage {
public:
    PeriodicAnimatedImage() = default;
    explicit PeriodicAnimatedImage(const std::string& name) : AnimatedImage(name) {}

    // "period": "centre,spread" in seconds; when given, it plays once per pause.
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void update(double dtMs) override;

    double countdown() const { return m_countdown; }
    float periodCentre() const { return m_periodCentre; }
    float periodSpread() const { return m_periodSpread; }

private:
    void drawCountdown();

    float m_periodCentre = 1.0f;  // seconds
    float m_periodSpread = 1.0f;
    double m_countdown = 0;  // ms; negative while playing or waiting for a new pause
};
