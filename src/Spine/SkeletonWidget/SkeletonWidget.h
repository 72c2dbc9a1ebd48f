#pragma once
// A skeletal animation in a layout: an atlas (a name in the chosen image resolution's folder), a
// skeleton data file (a data path) and command lists that choose the animations of its one
// track. The skeleton is made each time the widget appears, from the setup pose, and the
// scenario runs then; a bus event of the widget's event name runs the JSON document it carries.
// The skeleton's user events go out as bus events of their own names (the widget, then the
// event's text as a const char*, valid during delivery only). Main thread only.
//
// Commands, objects of a JSON array by "id": "play" ("ani", "loop"), "add" ("ani", "loop",
// "delay" seconds), "clear", "flip" ("x", "y"), "timeScale" ("scale"). Members absent or of
// another type take their defaults (loop false, delay 0, the current flips and time scale).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Spine/AnimationState.h"
#include "Spine/Atlas.h"
#include "Spine/Platform.h"
#include "Spine/Skeleton.h"
#include "Spine/SkeletonData.h"
#include "anim/SkeletonControl.h"
#include "core/Event.h"
#include "core/Factory.h"
#include "render/VertexBuffer.h"
#include "ui/Flip.h"
#include "ui/Widget.h"

class JsonDocument;

class SkeletonWidget : public Widget,
                       public Flip,
                       public EventListener,
                       public SkeletonControl,
                       private spine::Platform,
                       private spine::AnimationStateListener {
public:
    // Turns the runtime's y-down switch on for the process: bone y grows downwards as screen y.
    SkeletonWidget();
    ~SkeletonWidget() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void willDisappear() override;
    void didDisappear() override;
    void update(double dtMs) override;
    void drawSelf() override;
    ofRectangle getBounds() const override { return ofRectangle(); }

    void setFlip(bool x, bool y) override;
    void setFlipX(bool x) override;
    void setFlipY(bool y) override;
    bool onEvent(Event* event) override;

    // Nothing for a null document or one whose root is not a list.
    void runCommands(JsonDocument* document);
    // Nothing without a skeleton, for an empty name or one the skeleton has no animation of.
    void playAnimation(const std::string& name, bool loop);
    void addAnimation(const std::string& name, bool loop, float delay);

    void playSkeletonAnimation(const std::string& name, bool loop) override { playAnimation(name, loop); }
    void setSkeletonFlip(bool flipX, bool flipY) override { setFlip(flipX, flipY); }

    // For the owner and tests: null until the widget has appeared with readable files.
    spine::Skeleton* skeleton() { return m_skeleton.get(); }
    spine::AnimationState* animationState() { return m_state.get(); }
    float timeScale() const { return m_timeScale; }
    float baseScale() const { return m_baseScale; }
    const std::string& atlasPath() const { return m_atlasPath; }
    const std::string& dataPath() const { return m_dataPath; }

private:
    void createSkeleton();
    void disposeSkeleton();
    void applyFlip();
    void switchBlendMode(int mode);

    bool readFile(const std::string& path, std::string& out) override;
    void loadPageTexture(spine::AtlasPage& page, const std::string& path) override;
    void onAnimationEvent(int track, const spine::Event& event) override;

    std::string m_atlasPath;  // resolved
    std::string m_dataPath;   // resolved
    std::string m_eventName;
    std::unique_ptr<JsonDocument> m_scenario;  // null until a scenario was read
    float m_baseScale = 1.0f;
    float m_timeScale = 1.0f;
    std::int32_t m_trackIndex = 0;

    // made and disposed together; the later ones point into the earlier
    std::unique_ptr<spine::Atlas> m_atlas;
    std::unique_ptr<spine::SkeletonData> m_skeletonData;
    std::unique_ptr<spine::Skeleton> m_skeleton;
    std::unique_ptr<spine::AnimationStateData> m_stateData;
    std::unique_ptr<spine::AnimationState> m_state;

    std::unique_ptr<VertexBuffer> m_vertexBuffer;
    int m_blendMode = 0;
    // user events of the frame's apply, sent after it: name, text
    std::vector<std::pair<std::string, std::string>> m_pendingEvents;
    BatchQuad m_quad;      // reused for every attachment
    float m_corners[8] = {};
};

// The widget table's row "SkeletonWidget", run after the animation widgets' rows.
void registerSkeletonWidgetClass(Factory& registry = Factory::instance());
