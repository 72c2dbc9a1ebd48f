#pragma once
// The push button ("Button"): an image with one picture and child widgets per named state, a
// pressed look while held (an overlay picture, state children, or the shared press and release
// effects), a hover glow, and on a click its sound, commands, events, board messages, delegate
// and the "e_user_interaction" event, in that order. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Command.h"
#include "core/KEvent.h"
#include "ui/KImage.h"

class AnimationPlayback;
class KButton;

class KButtonDelegate {
public:
    virtual ~KButtonDelegate() = default;
    virtual void buttonPressed(KButton* /*button*/) {}
    virtual void buttonClicked(KButton* button) = 0;

protected:
    KButtonDelegate() = default;
    KButtonDelegate(const KButtonDelegate&) = default;
    KButtonDelegate& operator=(const KButtonDelegate&) = default;
};

class KButton : public KImage {
public:
    static constexpr unsigned kHoverOption = 0x100;
    static constexpr unsigned kPressEffectsOption = 0x200;
    static constexpr char kDownEffectName[] = "button_down_effect";
    static constexpr char kUpEffectName[] = "button_up_effect";
    static constexpr char kDownEffectFile[] = "interface/button_down_effect.xml";
    static constexpr char kUpEffectFile[] = "interface/button_up_effect.xml";

    KButton() = default;
    explicit KButton(const std::string& name) : KImage(name) {}
    // The press overlay goes with the button, also when it is destroyed while held.
    ~KButton() override;

    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    void drawSelf() override;
    bool mousePressed(const ofPoint& point) override;
    void mouseDragged(const ofPoint& point) override;
    bool mouseReleased(const ofPoint& point) override;
    // True when the pointer is over a hoverable button; not offered to the children.
    bool mouseMoved(const ofPoint& point) override;
    void mouseCancelled(const ofPoint& point) override;
    void onChildResized() override;
    void loadResources(bool async) override;
    void releaseResources() override;
    void pushTransform() override;
    void update(double dtMs) override;
    // The normal state's image; the file name of the normal state is forgotten.
    void setImage(ScalingImage* image) override;
    ScalingImage* getImage() const override;

    // Tells the delegate; subclasses take the click over here.
    virtual void notifyClicked();

    void setState(const std::string& state);
    const std::string& getState() const { return m_state; }
    ScalingImage* findStateImage(const std::string& state) const;
    void restoreStateImage();
    void showStateWidgets(const std::string& state);
    void click();
    // A press and click without a pointer (the back key); the button stays marked as held.
    void showPressed();
    void addCommand(const std::string& name, const std::string& param, const std::string& handler);
    // Switches the press effects on and makes both controllers (buttons built in code).
    void ensurePressEffects();

    void setDelegate(KButtonDelegate* delegate) { m_delegate = delegate; }
    KButtonDelegate* getDelegate() const { return m_delegate; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void setHoverable(bool hoverable) { m_hoverable = hoverable; }
    bool isHoverable() const { return m_hoverable; }
    bool isHovering() const { return m_hovering; }
    float getHoverIntensity() const { return m_hoverIntensity; }
    bool isPressedInside() const { return m_pressedInside; }
    unsigned getOptions() const { return m_options; }
    void setOptions(unsigned options) { m_options = options; }
    // Multiplies the scale while drawn; the press effects animate it.
    const ofPoint& getPressScale() const { return m_pressScale; }
    void setPressScale(const ofPoint& scale) { m_pressScale = scale; }
    const std::string& getSoundName() const { return m_soundName; }
    void setSoundName(const std::string& sound) { m_soundName = sound; }
    void setClickSoundOverride(const std::string& sound) { m_clickSoundOverride = sound; }
    std::vector<Command>& getCommands() { return m_commands; }
    const std::map<std::string, std::string>& getStateImagePaths() const { return m_stateImagePaths; }
    bool hasPressImage() const { return m_hasPressImage; }
    KImage* getPressOverlay() const { return m_pressOverlay.get(); }
    // The press effects: "AnimController" children, made by the factory (none while the animation
    // widgets are not registered).
    AnimationPlayback* getDownEffect() const { return m_downEffect; }
    AnimationPlayback* getUpEffect() const { return m_upEffect; }

protected:
    void takeButtonDelegate(KButtonDelegate* delegate) override { m_delegate = delegate; }
    // The pressed look ends: the overlay goes, or the release effect plays.
    void endPressedLook();
    bool effectsActive() const;
    AnimationPlayback* ensureEffect(const char* name, const char* file);
    void removeOverlay();

    std::string m_clickSoundOverride;
    std::vector<Command> m_commands;
    std::string m_soundName = "click";
    bool m_hoverable = true;
    bool m_hovering = false;
    AnimationPlayback* m_downEffect = nullptr;  // children of the button
    AnimationPlayback* m_upEffect = nullptr;
    KButtonDelegate* m_delegate = nullptr;        // not owned
    std::map<std::string, Widget*> m_stateWidgets;  // children, not owned
    std::map<std::string, std::string> m_stateImagePaths;
    std::map<std::string, ScalingImage*> m_stateImages;  // references held in the ImageManager
    bool m_enabled = true;
    bool m_pressedInside = false;
    float m_hoverIntensity = 0;
    ofPoint m_pressScale{1, 1, 0};
    std::string m_state;
    unsigned m_options = kHoverOption | kPressEffectsOption;
    std::vector<std::unique_ptr<KEvent>> m_events;
    // Not an owned child: it is a child only while it has an image, and goes with the button.
    std::unique_ptr<KImage> m_pressOverlay;
    std::vector<std::pair<std::string, std::string>> m_messages;
    bool m_hasPressImage = false;
};
