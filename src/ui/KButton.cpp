/*
 * Carries a push button from pointer to receivers. Loading fills the picture paths, commands,
 * events and messages, loadResources() turns the paths into image references, and willAppear()
 * then collects the state children and hands a picture to KImage. A press sets m_pressedInside,
 * which the drag, release and cancel handlers check before they treat the gesture as the button's
 * own; a release inside runs click(). m_hasPressImage chooses between two pressed looks: an
 * overlay picture, or effects together with state children.
 */
#include "ui/KButton.h"

#include <algorithm>
#include <tinyxml.h>

#include "core/Event.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/Factory.h"
#include "core/Installed.h"
#include "core/JsonDocument.h"
#include "core/MessageBoard.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "core/IAppInterface.h"
#include "kit/ofGraphics.h"
#include "render/ColorTint.h"
#include "render/ImageManager.h"
#include "ui/AnimationPlayback.h"
#include "ui/WidgetHost.h"

namespace {

void playInterfaceSound(const std::string& sound) {
    if (sound.empty()) return;
    if (IAppInterface* ui = IAppInterface::instance()) ui->playSound(sound);
}

}  // namespace

// m_pressOverlay is freed before the Widget base is torn down, so the child list has to let go of
// it here.
KButton::~KButton() {
    if (m_pressOverlay) removeChild(m_pressOverlay.get());
}

void KButton::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    if (m_frame.width == 0 && m_frame.height == 0) {
        m_autoSize = true;
        fitToImage(false);
    }
    if (const char* image = element->Attribute("image")) m_stateImagePaths[""] = resolveRelativePath(filePath, image);
    if (const char* pressed = element->Attribute("pressed")) {
        m_stateImagePaths["pressed"] = resolveRelativePath(filePath, pressed);
        m_hasPressImage = true;
    }
    m_soundName = xmlAttrString(element, "sound", m_soundName);
    m_hoverable = xmlAttrInt(element, "hoverable", 1) != 0;
    readCommandElements(m_commands, element, "Click");
    for (const TiXmlElement* state = element->FirstChildElement("State"); state;
         state = state->NextSiblingElement("State")) {
        const std::string name = xmlAttrString(state, "name", "");
        const char* image = state->Attribute("image");
        if (name.empty() || !image) continue;
        // A State named "pressed" wins over the "pressed" attribute: its picture takes the same
        // key, but the overlay look is off, so a press uses the effects and state children.
        if (name == "pressed") m_hasPressImage = false;
        m_stateImagePaths[name] = resolveRelativePath(filePath, image);
    }
    m_downEffect = ensureEffect(kDownEffectName, kDownEffectFile);
    m_upEffect = ensureEffect(kUpEffectName, kUpEffectFile);
    setFlipX(xmlAttrInt(element, "flip_x", 0) != 0);
    setFlipY(xmlAttrInt(element, "flip_y", 0) != 0);
    loadEventsFromXml(element, m_events, toEventParam(this));
    if (element->FirstChildElement("Message")) {
        m_messages.clear();
        for (const TiXmlElement* message = element->FirstChildElement("Message"); message;
             message = message->NextSiblingElement("Message")) {
            const char* name = message->Attribute("name");
            const char* value = message->Attribute("value");
            if (name && value) m_messages.emplace_back(name, value);
        }
    }
}

// Returns the child of that name if it already is a playback controller, so a second load or a
// later ensurePressEffects() makes no duplicate. Null comes back when the factory yields nothing
// that can play or the child is not taken; effectsActive() is then false.
AnimationPlayback* KButton::ensureEffect(const char* name, const char* file) {
    if (auto* existing = dynamic_cast<AnimationPlayback*>(findChild(name, false))) return existing;
    // The animation layer's controller, made by its tag.
    // Loaded before it is attached: made for this tree, it borrows its host for the layout folder.
    std::unique_ptr<Widget> controller;
    {
        HostLoan loan(host());
        controller = Factory::create<Widget>("AnimController");
    }
    auto* raw = dynamic_cast<AnimationPlayback*>(controller.get());
    if (!raw) return nullptr;
    controller->setName(name);
    controller->setLayoutFile(file);
    controller->loadPendingLayoutFile();  // now, and not again when it appears
    Widget* widget = controller.get();
    if (!addOwnedChild(std::move(controller), kDefaultZ, true)) return nullptr;
    widget->willAppear();
    return raw;
}

void KButton::ensurePressEffects() {
    m_options |= kPressEffectsOption;
    if (!m_downEffect) m_downEffect = ensureEffect(kDownEffectName, kDownEffectFile);
    if (!m_upEffect) m_upEffect = ensureEffect(kUpEffectName, kUpEffectFile);
}

// Both controllers are required, so callers use either pointer without a check.
bool KButton::effectsActive() const { return m_downEffect && m_upEffect && (m_options & kPressEffectsOption); }

// Rebuilds m_stateWidgets, which holds plain pointers to children that may have changed since the
// last appearance. Besides the three fixed names, a child takes part only if its name is a state
// with a picture path.
void KButton::willAppear() {
    Widget::willAppear();
    restoreStateImage();
    m_pressScale = ofPoint(1, 1, 0);
    m_stateWidgets.clear();
    for (const char* name : {"pressed", "normal", "default"})
        if (Widget* child = findChild(name, false)) m_stateWidgets[name] = child;
    for (const auto& [state, path] : m_stateImagePaths) {
        if (state.empty()) continue;
        if (Widget* child = findChild(state, false)) m_stateWidgets[state] = child;
    }
    showStateWidgets("normal");
}

void KButton::didDisappear() {
    Widget::didDisappear();
    m_pressedInside = false;
}

ScalingImage* KButton::findStateImage(const std::string& state) const {
    auto it = m_stateImages.find(state);
    return it == m_stateImages.end() ? nullptr : it->second;
}

void KButton::restoreStateImage() {
    // A state without a picture of its own shows the normal one.
    ScalingImage* image = findStateImage(m_state);
    if (!image) image = findStateImage("");
    // The qualified call matters: the button's own setImage() stores its argument as the normal
    // picture and comes back here, so calling that one would never end.
    if (image) KImage::setImage(image);
}

// With its path dropped, the image is passed over by loadResources() and releaseResources(), which
// walk the paths. A current state with a picture of its own goes on showing that one.
void KButton::setImage(ScalingImage* image) {
    m_stateImages[""] = image;
    m_stateImagePaths.erase("");
    restoreStateImage();
}

ScalingImage* KButton::getImage() const { return findStateImage(""); }

// Shows the child of one state and hides the other state children. A named state without a child
// changes nothing, so a button lacking a "normal" child keeps its children's visibility as it was.
void KButton::showStateWidgets(const std::string& state) {
    if (!state.empty() && m_stateWidgets.find(state) == m_stateWidgets.end()) return;
    const std::string key = state.empty() ? "default" : state;
    for (auto& [name, widget] : m_stateWidgets) widget->setVisible(name == key);
}

void KButton::removeOverlay() {
    if (!m_pressOverlay) return;
    removeChild(m_pressOverlay.get());
    m_pressOverlay.reset();
}

void KButton::setState(const std::string& state) {
    if (m_state == state) return;
    // An overlay still up is taken down before the switch, or it would go on covering the new
    // state's picture.
    if (m_hasPressImage && m_pressOverlay) {
        if (m_state != "disabled") m_state.clear();
        removeOverlay();
        restoreStateImage();
    }
    showStateWidgets(state);
    m_state = state;
    if (ScalingImage* image = findStateImage(m_state)) KImage::setImage(image);
}

bool KButton::mousePressed(const ofPoint& point) {
    if (Widget::mousePressed(point)) return true;
    if (!m_enabled) return false;
    m_pressedInside = hitTestLocal(toLocal(point));
    if (!m_pressedInside) return false;
    if (m_hasPressImage && !m_pressOverlay) {
        m_pressOverlay = std::make_unique<KImage>("pressed");
        if (ScalingImage* image = findStateImage("pressed")) {
            m_pressOverlay->setImage(image);
            m_pressOverlay->setRect(ofRectangle(0, 0, m_frame.width, m_frame.height));
            addChild(m_pressOverlay.get(), 0, true);
        }
    } else {
        if (effectsActive()) m_downEffect->play(true);
        showStateWidgets("pressed");
    }
    return true;
}

void KButton::endPressedLook() {
    if (m_hasPressImage) {
        removeOverlay();
        restoreStateImage();
    } else {
        if (effectsActive()) {
            m_downEffect->stop();
            m_upEffect->play(true);
        }
        showStateWidgets("normal");
    }
}

// Sliding off ends the press for good: m_pressedInside goes false, so coming back does not restore
// the pressed look, and the release goes to Widget without a click.
void KButton::mouseDragged(const ofPoint& point) {
    if (!m_pressedInside || !m_enabled) {
        Widget::mouseDragged(point);
        return;
    }
    m_pressedInside = hitTestLocal(toLocal(point));
    if (m_pressedInside) return;
    if (m_hasPressImage && m_state != "disabled") m_state.clear();
    endPressedLook();
}

// Clears the mark before click(), so receivers already see the button as not held. The point is
// tested again because a release can come outside with no drag before it; then only the look ends.
// The button has to outlive click(), as endPressedLook() still works on it.
bool KButton::mouseReleased(const ofPoint& point) {
    if (!m_pressedInside || !m_enabled) return Widget::mouseReleased(point);
    m_pressedInside = false;
    if (hitTestLocal(toLocal(point))) click();
    endPressedLook();
    return true;
}

void KButton::mouseCancelled(const ofPoint& point) {
    if (!m_pressedInside || !m_enabled) {
        Widget::mouseCancelled(point);
        return;
    }
    m_pressedInside = false;
    endPressedLook();
}

void KButton::click() {
    if (m_hasPressImage) {
        restoreStateImage();
    } else if (effectsActive()) {
        m_downEffect->stop();
        m_upEffect->play(true);
    }
    // The override is copied into m_soundName, so it remains the button's sound even if the
    // override is emptied later.
    if (!m_clickSoundOverride.empty()) m_soundName = m_clickSoundOverride;
    playInterfaceSound(m_soundName);
    // A receiver may change the lists; each step walks the list as it was.
    const std::vector<Command> commands = m_commands;
    // The host's services: the registry, bus and board the application shares.
    CommandRegistry& registry = widgetCommands();
    for (const Command& command : commands) registry.dispatch(command);
    std::vector<KEvent*> events;
    for (const auto& event : m_events) events.push_back(event.get());
    EventManager& bus = widgetEvents();
    for (KEvent* event : events) bus.sendEvent(event);
    if (!m_messages.empty())
        if (MessageBoard* board = widgetBoard())
            for (const auto& [queue, text] : std::vector(m_messages)) board->addMessage(queue, text);
    notifyClicked();
    JsonDocument empty("{}");
    sendDocumentEvent(widgetEvents(), kEUserInteraction, toEventParam(this), &empty);
}

void KButton::notifyClicked() {
    if (m_delegate) m_delegate->buttonClicked(this);
}

// The press image is shown by setting m_state to "pressed", not through the overlay, so it is
// still there after click(). m_pressedInside stays set too, until didDisappear() or a later
// pointer gesture clears it.
void KButton::showPressed() {
    m_pressedInside = true;
    if (m_hasPressImage) {
        m_state = "pressed";
        restoreStateImage();
    } else if (effectsActive()) {
        m_downEffect->play(true);
    }
    click();
}

void KButton::addCommand(const std::string& name, const std::string& param, const std::string& handler) {
    m_commands.emplace_back(name, std::vector<std::string>{param}, handler);
}

bool KButton::mouseMoved(const ofPoint& point) {
    if (!(m_options & kHoverOption)) return false;
    const bool was = m_hovering;
    m_hovering = hitTestLocal(toLocal(point));
    if (m_hovering && !was && m_hoverable) {
        if (hasProperty("sfx_btn_hover")) playInterfaceSound(getPropertyOr("sfx_btn_hover", ""));
    }
    return m_hovering && m_hoverable;
}

void KButton::update(double dtMs) {
    if (m_hoverable && m_enabled) {
        // A hover starts only in mouseMoved(); this check can only end it, for a button that moved
        // away or a pointer that left without another move event.
        if (m_hovering) {
            const ofPoint local = affineTransformPoint(widgetMousePosition(), affineInverse(getGlobalTransform()));
            m_hovering = hitTestLocal(local);
        }
        // Change per second: rising at 2.5 the glow is full after 400 ms, falling at 2.0 it is
        // gone after 500 ms. A 16 ms frame adds 0.04 or takes away 0.032.
        const double rate = (m_options & kHoverOption) && m_hovering ? 2.5 : -2.0;
        m_hoverIntensity = static_cast<float>(std::clamp(m_hoverIntensity + dtMs / 1000.0 * rate, 0.0, 1.0));
    }
    Widget::update(dtMs);
}

void KButton::drawSelf() {
    KImage::drawSelf();
    if (!m_hoverable || m_hoverIntensity <= 0.001f || !m_image) return;
    // The glow is a second, additive pass of the same picture, tinted white at 30 percent of the
    // button's alpha times the intensity: alpha 255 at intensity 0.5 gives 38, a tint of
    // 0x26FFFFFF. Blending and tint are put back for whatever is drawn next.
    const auto a = static_cast<int>(static_cast<float>(m_color >> 24) * m_hoverIntensity * 0.3f);
    pushColorTint(0x00FFFFFFu | (static_cast<std::uint32_t>(a) << 24));
    ofEnableBlendMode(OF_BLENDMODE_ADD);
    KImage::drawSelf();
    ofEnableAlphaBlending();
    popColorTint();
}

// Applies the press scale for this draw only: own scale 2 with press scale 0.9 gives 1.8, then 2
// is put back, or the factor would pile up frame after frame. z stays out of the product because
// m_pressScale holds 0 there by default.
void KButton::pushTransform() {
    const ofPoint own = m_transform.scale();
    const ofPoint pressed(own.x * m_pressScale.x, own.y * m_pressScale.y, own.z);
    if (!(pressed == own)) m_transform.setScale(pressed);
    Widget::pushTransform();
    if (!(m_transform.scale() == own)) m_transform.setScale(own);
}

void KButton::onChildResized() {
    const ofRectangle xml = getXmlRect();
    if (xml.width == 0 && xml.height == 0) KImage::fitSizeToChildren(false);
}

// A plain call holds one reference per state with a path, which releaseResources() gives back. The
// async form only queues the files and leaves m_stateImages untouched, so a plain call must still
// follow before these pictures can show.
void KButton::loadResources(bool async) {
    ImageManager* images = Installed<ImageManager>::get();
    if (!images) return;
    for (const auto& [state, path] : m_stateImagePaths) {
        if (path.empty()) continue;
        if (async) {
            images->loader().addRequest(path);
        } else {
            // A second load without a release would hold a second reference.
            auto it = m_stateImages.find(state);
            if (it != m_stateImages.end() && it->second) images->releaseImage(path);
            m_stateImages[state] = images->getImage(path);
        }
    }
}

void KButton::releaseResources() {
    ImageManager* images = Installed<ImageManager>::get();
    for (const auto& [state, path] : m_stateImagePaths) {
        if (path.empty()) continue;
        auto it = m_stateImages.find(state);
        if (images && it != m_stateImages.end() && it->second) images->releaseImage(path);
        m_stateImages.erase(state);
    }
    // Cleared so that drawing does not reach an image the manager may have freed; after the next
    // load, restoreStateImage() sets it again.
    m_image = nullptr;
    m_texRect = ofRectangle();
}
