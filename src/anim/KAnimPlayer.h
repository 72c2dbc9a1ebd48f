#pragma once
// Key-frame animation: a player widget ("AnimPlayer") holds named animations ("Anim"); each is a
// set of tracks ("Target") that drive one widget of the current layout, found by name, through
// time-stamped key frames. Position, scale, rotation and colour run linearly between neighbouring
// frames of the same kind; visibility, events and skeleton commands happen once per start.
// Time advances in sub-steps of at most 1/30 s. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Factory.h"
#include "kit/ofTypes.h"
#include "ui/Widget.h"

class JsonDocument;

class KAniFrame : public im::FactoryObject {
public:
    // Reads "time" (seconds), then the kind's attributes.
    virtual void load(const TiXmlElement* element);
    // mix: thousandths of the way to next (0 to 1000); next may be null or of another kind, and
    // then the frame's own value holds.
    virtual void apply(Widget* widget, double mix, const KAniFrame* next) = 0;
    // Makes a once-only frame act again.
    virtual void rearm() {}

    double time = 0;  // ms
};

class KColorFrame : public KAniFrame {
public:
    void load(const TiXmlElement* element) override;  // "color" (hex, ffffffff)
    void apply(Widget* widget, double mix, const KAniFrame* next) override;
    std::uint32_t color = 0xFFFFFFFF;
};

class KPositionFrame : public KAniFrame {
public:
    void load(const TiXmlElement* element) override;  // "pos" ("x y" or "x,y"; 0, 0)
    void apply(Widget* widget, double mix, const KAniFrame* next) override;
    ofPoint point;
};

class KScaleFrame : public KAniFrame {
public:
    void load(const TiXmlElement* element) override;  // "scale" (as "pos"; 1, 1)
    void apply(Widget* widget, double mix, const KAniFrame* next) override;
    ofPoint point;
};

// No short-way correction: 350 to 10 turns backwards through 180.
class KRotateFrame : public KAniFrame {
public:
    void load(const TiXmlElement* element) override;  // "angle" (degrees, 0)
    void apply(Widget* widget, double mix, const KAniFrame* next) override;
    float angle = 0;
};

class KVisibleFrame : public KAniFrame {
public:
    void load(const TiXmlElement* element) override;  // "visible" (1)
    void apply(Widget* widget, double mix, const KAniFrame* next) override;
    void rearm() override { m_applied = false; }
    bool visible = true;

private:
    bool m_applied = false;
};

// Sends its event (a document event: null sender, the frame's document) once per start.
class KEventFrame : public KAniFrame {
public:
    KEventFrame();
    ~KEventFrame() override;
    void load(const TiXmlElement* element) override;  // "id"; the text is the JSON ("{}" when empty)
    void apply(Widget* widget, double mix, const KAniFrame* next) override;
    void rearm() override { m_fired = false; }
    std::string eventName;
    JsonDocument* document() const { return m_document.get(); }

private:
    std::unique_ptr<JsonDocument> m_document;
    bool m_fired = false;
};

// "play" (name, loop flag as a decimal integer), "flip" (x, y as decimal integers) on a skeleton
// widget, once per start; other commands count as applied and do nothing.
class KSkeletonFrame : public KAniFrame {
public:
    void load(const TiXmlElement* element) override;  // "cmd"; "param" split at blanks, "/" and ","
    void apply(Widget* widget, double mix, const KAniFrame* next) override;
    void rearm() override { m_applied = false; }
    std::string command;
    std::vector<std::string> params;

private:
    bool m_applied = false;
};

// One track: the frames of one widget, by time (one frame per time).
class KTarget : public im::FactoryObject {
public:
    // "name"; each child made as a key frame by its tag; a frame at a time already held is dropped.
    virtual void load(const TiXmlElement* element);
    // At animation time t (ms): the last frame not after t, mixed towards the next one.
    virtual void update(double timeMs);
    // Finds the widget in the host's current layout: the first name among all its descendants, each
    // further name among the descendants of the one found. An empty name keeps the widget.
    void resolve(WidgetHost* host);
    void rearm();

    std::string name;
    Widget* widget = nullptr;  // not owned; found by resolve
    std::map<double, std::unique_ptr<KAniFrame>> frames;
};

class KAnim : public im::FactoryObject {
public:
    // "name"; each child made as a track by its tag.
    virtual void load(const TiXmlElement* element);
    // Sub-steps of at most 1000/30 ms; a step of 0 does nothing. With loop, the animation starts
    // again from 0 (every once-only frame rearmed) once its time reaches its last frame's.
    virtual void update(double dtMs);
    // Resolves every track; time 0.
    void prepare(WidgetHost* host);
    // Time 0, every frame rearmed.
    void reset();
    // The time of the last frame of all tracks, ms.
    double length() const;

    std::string name;
    double time = 0;  // ms
    bool loop = false;
    std::vector<std::unique_ptr<KTarget>> tracks;
};

class KAnimPlayer : public Widget, public EventListener {
public:
    static constexpr double kSubStepMs = 1000.0 / 30.0;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // Prepares every animation, starts the "auto" one and listens to the player's event.
    void didAppear() override;
    void didDisappear() override;
    void update(double dtMs) override;
    // The player's event, with a document: its "name" starts that animation (none: the player
    // stops), its "loop" (boolean true) makes it loop. Never consumes.
    bool onEvent(Event* event) override;

    // Null when none plays.
    KAnim* current() const { return m_current; }
    KAnim* find(const std::string& name) const;
    std::size_t animationCount() const { return m_animations.size(); }
    bool isLooping() const { return m_loop; }

private:
    void start(const std::string& name);

    std::map<std::string, std::unique_ptr<KAnim>> m_animations;
    KAnim* m_current = nullptr;  // one of m_animations
    std::string m_autoName;
    std::string m_eventName;
    bool m_loop = false;
};
