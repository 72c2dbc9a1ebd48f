#pragma once
// The widgets of the scripted scenes: a white flash over the whole window ("BlinkFullScreen"), two
// captions that animate each new text ("TeaserTextFromLeft" slides in, "TeaserTextAlpha" fades), a
// bobbing row of element icons that drops its first icon on the command "drop"
// ("FloatingElements"), an element icon named in XML ("ElementImage") and a flight of element
// icons along curved paths across the screen ("FlyingElements"). Times in the XML are seconds,
// kept in milliseconds; the icon size is the element-images manager's. Main thread only.
//
//   <FloatingElements name="row" width="600" height="300" elements="Fire,Water,&quot;Air&quot;"
//                     drop_time="0.5" speed="2" amp="7"/>

#include <string>
#include <vector>

#include "anim/Spline2D.h"
#include "core/Command.h"
#include "core/Factory.h"
#include "screens/main/ElementImage.h"
#include "ui/Label.h"
#include "ui/Widget.h"

class BlinkFullScreen : public Widget {
public:
    BlinkFullScreen() = default;
    // "time" (seconds, 0); hidden once loaded.
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // Every show restarts the flash at full brightness.
    void setVisible(bool visible) override;
    void update(double dtMs) override;
    void drawSelf() override;
    // 0..255; 0 for a flash of no duration.
    int currentAlpha() const;
    double remaining() const { return m_remaining; }

private:
    double m_duration = 0;   // ms
    double m_remaining = 0;  // ms
};

class TeaserTextFromLeft : public Label {
public:
    TeaserTextFromLeft() = default;
    // Label attributes, then "move_time" (seconds, 0.5), "amp" (5), "speed" (0).
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    // Once shown, every text slides in from one design width to the left within the move time.
    void setText(bool translate, const std::string& text) override;
    void update(double dtMs) override;

private:
    double m_elapsed = 0;
    double m_moveTime = 500;
    float m_speed = 0;
    float m_amp = 5;
    float m_baseX = 0;
    bool m_active = false;
};

class TeaserTextAlpha : public Label {
public:
    TeaserTextAlpha() = default;
    // Label attributes, then "duration" (seconds, 0), "from" (0), "to" (1), "amp" (0), "speed" (0).
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    // Once shown, every text fades from "from" to "to" over the duration.
    void setText(bool translate, const std::string& text) override;
    void update(double dtMs) override;

private:
    double m_duration = 0;
    float m_from = 0;
    float m_to = 1;
    double m_elapsed = 0;
    bool m_active = false;
    float m_speed = 0;
    float m_amp = 0;
    float m_baseX = 0;
};

class FloatingElements : public Widget, public CommandHandler {
public:
    FloatingElements() = default;
    ~FloatingElements() override;
    // "elements" (names), then "drop_time" (seconds, 0.5), "speed" (2), "amp" (7).
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void update(double dtMs) override;
    // "drop": the first icon of the row falls out, fading; false with no icon left or another name.
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;

    const std::vector<ElementImage*>& icons() const { return m_icons; }
    ElementImage* droppingIcon() const { return m_dropping; }

private:
    void deleteDropping();

    std::vector<ElementImage*> m_icons;  // owned children, in row order
    ElementImage* m_dropping = nullptr;  // owned child, out of the row
    double m_timer = 0;
    double m_dropStart = 0;
    double m_dropTime = 500;
    float m_dropStartY = 0;
    float m_amp = 7;
    float m_speed = 2;
};

// The icon of the element its "element" attribute names, in any layout.
class TeaserElementImage : public ElementImage {
public:
    TeaserElementImage() : ElementImage(std::string(), std::string()) {}
    ~TeaserElementImage() override = default;
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
};

class FlyingElements : public Widget {
public:
    FlyingElements() = default;
    ~FlyingElements() override;
    // "elements" (names), then "time" (seconds, 5).
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    // Only while visible; the icons are placed, not updated.
    void update(double dtMs) override;

    struct Item {
        ElementImage* icon;  // owned child
        Spline2D path;
    };
    const std::vector<Item>& items() const { return m_items; }

private:
    std::vector<Item> m_items;
    double m_elapsed = 0;
    double m_flyTime = 5000;
};

// The cells of the first row of a comma-separated list (cells may be quoted), padded with empty
// names to the widest row.
std::vector<std::string> parseElementNames(const std::string& text);

// "BlinkFullScreen", "TeaserTextFromLeft", "TeaserTextAlpha", "FloatingElements", "ElementImage"
// (every "ElementImage" of every layout is a TeaserElementImage), "FlyingElements".
void registerTeaserWidgetClasses(Factory& registry = Factory::instance());
