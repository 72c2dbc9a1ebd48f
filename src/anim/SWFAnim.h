#pragma once
// A frame-by-frame animation ("SWFAnim") read from a file of its own: every frame is a hidden
// child widget holding a tree of image nodes, each with a texture, a colour and a 2x3 matrix.
// Playback shows one frame at a time at the file's rate and loops; events of the layout element
// go out when playback first passes their fraction of the animation. Main thread only.
//
// Images come from the installed ImageManager (Installed<ImageManager>), one hold per texture
// path, released with the widget.

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "kit/ofTypes.h"
#include "ui/Widget.h"

class JsonDocument;
class ScalingImage;

// Position, scale and rotation (degrees in [0, 360)) of a node's matrix m0 .. m5: (m4, m5) is the
// position, the scales are the lengths of (m0, m2) and (m1, m3), and the angle comes from m2
// with the x scale divided out.
struct SWFNodePlacement {
    ofPoint position;
    ofPoint scale;
    float rotation = 0;
};
// Fewer than six numbers give the identity (1, 0, 0, 1, 0, 0).
SWFNodePlacement placementFromMatrix(const std::vector<float>& m);

class SWFAnim : public Widget {
public:
    struct EventInfo {
        virtual ~EventInfo();
        std::string name;
        std::unique_ptr<JsonDocument> document;  // null without text
        float percent = 0;                       // [0, 1]
        bool once = false;
        int fireCount = 0;
    };

    SWFAnim() = default;
    // Releases every image it holds.
    ~SWFAnim() override;

    // The widget attributes, then "ani", "autoPlay" and the "Event" children; builds every frame.
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // Starts playback with autoPlay; never resets it.
    void willAppear() override;
    void update(double dtMs) override;

    // Playback runs only once started: at appearing with autoPlay, or from here.
    void play() { m_playing = true; }
    void stop() { m_playing = false; }
    bool isPlaying() const { return m_playing; }

    std::size_t frameCount() const { return m_frames.size(); }
    int currentFrame() const { return m_currentFrame; }
    Widget* frame(std::size_t index) const { return index < m_frames.size() ? m_frames[index] : nullptr; }
    float frameRate() const { return m_frameRate; }
    // Seconds; infinite at a rate of 0.
    float duration() const { return m_duration; }
    const std::vector<std::unique_ptr<EventInfo>>& events() const { return m_events; }
    std::size_t textureCount() const { return m_textures.size(); }

private:
    void loadAnimationFile(const std::string& path);
    void buildNodes(const TiXmlElement* parent, Widget* into);
    ScalingImage* texture(const std::string& path);
    void showFrame(int index);

    std::map<std::string, ScalingImage*> m_textures;  // held from the image manager
    double m_time = 0;                                // ms
    float m_frameRate = 30;
    float m_duration = 0;
    std::vector<Widget*> m_frames;  // children, owned by the tree
    std::unordered_set<const Widget*> m_frameSet;  // the same, for lookups
    std::vector<std::unique_ptr<EventInfo>> m_events;
    int m_currentFrame = 0;
    float m_lastProgress = -1;
    bool m_autoPlay = true;
    bool m_playing = false;
    std::string m_textureFolder;
};
