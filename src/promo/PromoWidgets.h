#pragma once
// The promotion widgets of the main menu and the reaction result screen (registered as
// "MainMenuPromoWidget" and "ReactionResultPromoWidget"). Each holds the promo data from its
// willAppear to its didDisappear, whether or not it got an entry. Main thread only.

#include <string>

#include "screens/main/ToolbarButton.h"
#include "ui/Widget.h"

class Factory;
class KImage;
class ScalingImage;
struct PromoEntry;
class MainMenuPromoOperator;
class ReactionResultPromoOperator;

// One image reference of the image manager, taken by full path and let go on the next set or
// at destruction.
class PromoPicture {
public:
    PromoPicture() = default;
    ~PromoPicture() { set(""); }
    PromoPicture(const PromoPicture&) = delete;
    PromoPicture& operator=(const PromoPicture&) = delete;
    // Null for "" or a picture that does not load.
    ScalingImage* set(const std::string& fullPath);
    ScalingImage* get() const { return m_image; }

private:
    ScalingImage* m_image = nullptr;
    std::string m_path;
};

// A picture that slides in from outside the design area, waits, pulses, rests and slides out,
// again and again, one entry of the main-menu operator per cycle.
class MainMenuPromoWidget : public Widget {
public:
    // Seconds each state lasts: prepare, slide in, shown, pulse, rest, slide out.
    static constexpr float kPrepare = 2.0f, kSlide = 1.0f, kShown = 3.0f, kPulse = 3.0f, kRest = 7.0f;

    MainMenuPromoWidget();
    ~MainMenuPromoWidget() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    // dtMs: milliseconds since the previous frame.
    void update(double dtMs) override;
    bool mousePressed(const ofPoint& point) override;
    // True when it performed a click.
    bool mouseReleased(const ofPoint& point) override;
    void onClick();

    // The operator entries come from; unset: MainMenuPromoOperator::instance(). Not owned.
    void setOperator(MainMenuPromoOperator* op) { m_operator = op; }
    int state() const { return m_state; }
    float elapsed() const { return m_elapsed; }
    int showAnimation() const { return m_showAnimation; }
    const PromoEntry* entry() const { return m_entry; }
    ofRectangle startRect() const;
    ofRectangle restRect() const;
    // The slide's ease: (sin(t·π − π/2) + 1) / 2 of t clamped to 0..1.
    static float slideProgress(float t);
    // The pulse's scale at elapsed seconds of the pulse state.
    static float pulseScale(float elapsed);

private:
    MainMenuPromoOperator& op() const;
    void enterState(int state);
    void changeState(int state);
    bool entryReady() const;
    void place(const ofRectangle& from, const ofRectangle& to, float progress);

    float m_elapsed = 0;
    bool m_pressed = false;
    PromoEntry* m_entry = nullptr;  // the operator's; valid while holding
    int m_showAnimation = 0;
    int m_state = 0;
    KImage* m_image = nullptr;  // a child; may be null
    bool m_holding = false;
    PromoPicture m_picture;
    MainMenuPromoOperator* m_operator = nullptr;
};

// A toolbar button showing a promo picture in place of the button named by
// "replace_button_with_name", on the result screens the reaction-result operator picks.
class ReactionResultPromoWidget : public ToolbarButton {
public:
    ReactionResultPromoWidget() = default;
    ~ReactionResultPromoWidget() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didAppear() override;
    void didDisappear() override;
    // The button's own handling, then the promo click when the release is inside.
    bool mouseReleased(const ofPoint& point) override;
    void onClick();

    void setOperator(ReactionResultPromoOperator* op) { m_operator = op; }
    const PromoEntry* entry() const { return m_entry; }
    const std::string& replaceButtonName() const { return m_replaceButtonName; }

private:
    ReactionResultPromoOperator& op() const;

    PromoEntry* m_entry = nullptr;
    std::string m_replaceButtonName;
    bool m_holding = false;
    PromoPicture m_picture;
    ReactionResultPromoOperator* m_operator = nullptr;
};

void registerPromoWidgetClasses(Factory& registry);
