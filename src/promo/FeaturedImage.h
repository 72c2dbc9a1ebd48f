#pragma once
// "FeaturedImage": shows the featured banners one at a time. It waits 2 s, takes the next banner
// of the manager, slides the picture in from the left edge of the screen (1 s), holds it 3 s,
// pulses it once (1 s), holds it 7 s and slides it out (1 s); a click opens the banner's link
// (http and https only), reports "event_banner_click" and keeps the banner away for a day, and the
// picture leaves at once. A banner whose picture does not load is marked and skipped. Main thread.

#include <memory>

#include "anim/base/EffectorGroup.h"
#include "promo/FeaturedManager.h"
#include "ui/Widget.h"

class Factory;
class KImage;
class ScalingImage;

// The appear move's time function: a fast start, then a damped wobble about the end point.
float featuredAppearTime(float t);
// The pulse's: two swings of the scale, ending where it began.
float featuredPulseTime(float t);

class FeaturedImage : public Widget {
public:
    // Waits, in ms, compared strictly.
    static constexpr double kWait = 2000, kShown = 3000, kAfterPulse = 7000;
    static constexpr double kMoveMs = 1000, kPulseMs = 1000;

    enum State { kNew = 0, kWaiting, kChoosing, kAppearing, kShownState, kPulsing, kAfterPulseState, kLeaving };

    FeaturedImage();
    ~FeaturedImage() override;

    void willAppear() override;
    // dtMs: milliseconds since the previous frame.
    void update(double dtMs) override;
    bool mousePressed(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;

    // The manager asked; null: the widget host's (WidgetHost::service<FeaturedManager>). Not owned.
    void setManager(FeaturedManager* manager) { m_manager = manager; }

    int state() const { return m_state; }
    double stateTime() const { return m_stateTime; }
    const FeaturedBanner& banner() const { return m_banner; }
    KImage* picture() const { return m_image; }

private:
    FeaturedManager* manager() const;
    void changeState(int state);
    // State 2's work: the next banner and its picture; state 3 once one loaded.
    void showNextBanner();
    bool showing() const;
    ofPoint offScreenPoint() const;
    void startAppear();
    void startPulse();
    void startLeave();

    // The picture of the banner: a data picture by name, a cached one by full path; null when it
    // does not load. The previous one is let go.
    ScalingImage* takePicture(const std::string& name, bool fullPath);
    void releasePicture();

    KImage* m_image = nullptr;  // owned as a child
    FeaturedBanner m_banner;
    ScalingImage* m_picture = nullptr;  // one reference of the image manager, under m_pictureName
    std::string m_pictureName;
    bool m_pictureFullPath = false;
    int m_state = kNew;
    double m_stateTime = 0;
    bool m_pressed = false;
    bool m_clicked = false;
    EffectorGroup m_effects;
    FeaturedManager* m_manager = nullptr;  // not owned
};

void registerFeaturedImageClass(Factory& registry);
