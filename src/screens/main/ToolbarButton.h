#pragma once
// The buttons of the game screens' toolbars ("ToolbarButton"): a button that lights a tap picture
// behind itself while held and for 300 ms after a release inside it. The tap picture is the
// attribute "tap" ("/toolbar/tap.png" without it; tap="" for none). Main thread only.

#include <string>

#include "ui/KButton.h"

class ToolbarButton : public KButton {
public:
    static constexpr const char* kDefaultTap = "/toolbar/tap.png";
    static constexpr double kTapMs = 300;

    ToolbarButton() = default;
    explicit ToolbarButton(const std::string& name) : KButton(name) {}
    // The tap picture's reference goes back with the button.
    ~ToolbarButton() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void drawSelf() override;
    bool mouseReleased(const ofPoint& point) override;
    void loadResources(bool async) override;
    void releaseResources() override;
    void update(double dtMs) override;

    const std::string& getTapName() const { return m_tapName; }
    void setTapName(const std::string& name) { m_tapName = name; }
    ScalingImage* getTapImage() const { return m_tapImage; }
    // ms the tap picture stays lit; may end below 0.
    double getTapTime() const { return m_tapTime; }
    // Drawn now: loaded, and lit or held.
    bool isTapShown() const;

private:
    std::string m_tapName = kDefaultTap;
    ScalingImage* m_tapImage = nullptr;  // a reference held in the image manager
    double m_tapTime = 0;
};
