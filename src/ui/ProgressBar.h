#pragma once
// A value between a minimum and a maximum, and the widgets that show it: the straight bar of two
// child images cut at the value with a glow riding on its end ("ProgressBarWidget"), the image
// revealed as a clockwise pie slice from twelve o'clock ("RadialProgressBarWidget"), the
// splash screen's loading bar ("SplashProgressBarWidget"), and a plain filled rectangle
// ("RectWidget"). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "render/VertexBuffer.h"
#include "ui/KImage.h"

class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    // Each keeps min <= value <= max and calls the hook when its argument differs from what was held.
    void setValue(double value);
    void setMax(double max);
    void setMin(double min);
    double getValue() const { return m_value; }
    double getMin() const { return m_min; }
    double getMax() const { return m_max; }
    // 0 to 100; 0 when max does not exceed min.
    double getPercent() const;

protected:
    ProgressBar() = default;
    ProgressBar(const ProgressBar&) = default;
    ProgressBar& operator=(const ProgressBar&) = default;
    virtual void onValueChanged() {}

    double m_min = 0;
    double m_max = 1;
    double m_value = 0;
};

// One part of a straight bar as it was recorded at its first appearance.
struct ProgressBarPart {
    KImage* widget = nullptr;  // not owned; null when the layout has none
    SubImage sub;
    ofRectangle frame;
};

class ProgressBarWidget : public Widget, public ProgressBar, public EventListener {
public:
    enum Direction { kNorth = 0, kEast = 1, kSouth = 2, kWest = 3 };

    ProgressBarWidget() = default;
    explicit ProgressBarWidget(const std::string& name) : Widget(name) {}

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // Records the parts at the first appearance (property "needInit"); listens to its event.
    void willAppear() override;
    void willDisappear() override;
    // {"min", "max", "val"} of a document on the widget's event; never consumes.
    bool onEvent(Event* event) override;
    // Both parts back at their recorded rectangles, and the glow placed.
    void updateBarImages();

    int getDirection() const { return m_direction; }
    const std::string& getEventName() const { return m_eventName; }
    const ProgressBarPart& filledPart() const { return m_filled; }
    const ProgressBarPart& emptyPart() const { return m_empty; }

    // First letter N, S or W (either case); anything else is east.
    static int decodeDirection(const std::string& text);
    // The part's recorded texture rectangle and frame cut to fraction f from direction.
    static void cutRects(ofRectangle& tex, ofRectangle& frame, float f, int direction);

protected:
    void onValueChanged() override;

private:
    void cutPart(const ProgressBarPart& part, float f, int direction);
    void placeGlow();

    ProgressBarPart m_empty;
    ProgressBarPart m_filled;
    KImage* m_glow = nullptr;  // not owned
    ofPoint m_glowOffset{0, 0, 0};
    int m_direction = kEast;
    std::string m_eventName;
};

class RadialProgressBarWidget : public KImage, public ProgressBar {
public:
    static constexpr float kStartAngle = -90;  // degrees: twelve o'clock, y growing downwards
    static constexpr float kSweep = 360;

    RadialProgressBarWidget() = default;
    explicit RadialProgressBarWidget(const std::string& name) : KImage(name) {}

    void willAppear() override;
    void drawSelf() override;

    // One triangle per whole degree of the fraction's sweep, positions and texture points times
    // the scale factor k, every vertex opaque white.
    static std::vector<BatchTriangle> pieTriangles(float fraction, const ofRectangle& bounds, const ofRectangle& tex,
                                                   float k, ofImage* texture);

private:
    std::unique_ptr<VertexBuffer> m_buffer;  // made on the first draw
};

class SplashProgressBarWidget : public Widget, public ProgressBar, public EventListener {
public:
    SplashProgressBarWidget() = default;
    explicit SplashProgressBarWidget(const std::string& name) : Widget(name) {}

    // Takes its direct child "progress".
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void willDisappear() override;
    // "event_application_progress_loading" with a document sets "val"; never consumes.
    bool onEvent(Event* event) override;

protected:
    void onValueChanged() override;

private:
    Widget* m_progress = nullptr;  // not owned
};

class RectWidget : public Widget {
public:
    RectWidget() = default;
    explicit RectWidget(const std::string& name) : Widget(name) {}
    // Fills the bounds in opaque white under the tree's colour.
    void drawSelf() override;
};
