/*
 * Shows promos on screen: a main-menu banner that slides in, pulses and slides out, and a reaction
 * result button that can stand in for another button. Both take an entry from their operator and
 * load its picture through PromoPicture. From willAppear to didDisappear they count as a data user
 * of the manager, because the entry they keep points into records that a new text would replace.
 * The banner is a state machine driven by update: 0 looks for an entry, 1 prepares the picture, 2
 * slides in, 3 shows, 4 pulses, 5 rests, 6 slides out and leads back to 0.
 */
#include "promo/PromoWidgets.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "core/Factory.h"
#include "core/Installed.h"
#include "core/XmlUtils.h"
#include "promo/PromoOperators.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"
#include "ui/KImage.h"
#include "ui/WidgetTransform.h"

namespace {

constexpr float kPi = 3.14159265358979f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The point of the parent's space inside the widget's bounds.
bool inside(const Widget& widget, const ofPoint& point) { return widget.hitTestLocal(widget.toLocal(point)); }

// The picture of the entry into the image child; null when either is missing or it fails.
void fillPicture(KImage* image, const PromoEntry* entry, PromoPicture& picture, const PromoManager& manager) {
    if (!image || !entry || !entry->image) return;
    if (ScalingImage* loaded = picture.set(manager.cachePath(entry->image->localName))) image->setImage(loaded);
}

}  // namespace

ScalingImage* PromoPicture::set(const std::string& fullPath) {
    ImageManager* images = Installed<ImageManager>::get();
    // The old picture is released under its own path, so this has to come before m_path is
    // overwritten.
    if (m_image && images) images->releaseImage(m_path, true);
    m_image = nullptr;
    m_path = fullPath;
    if (!fullPath.empty() && images) m_image = images->getImage(fullPath, false, true);
    return m_image;
}

// --- Main menu -------------------------------------------------------------------------------

MainMenuPromoWidget::MainMenuPromoWidget() = default;

MainMenuPromoWidget::~MainMenuPromoWidget() {
    // Covers a widget destroyed while still shown. The flag pairs each addDataUser with one
    // removeDataUser; a hold left behind would keep new texts waiting.
    if (m_holding) op().manager().removeDataUser();
}

MainMenuPromoOperator& MainMenuPromoWidget::op() const {
    return m_operator ? *m_operator : MainMenuPromoOperator::instance();
}

void MainMenuPromoWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    const char* value = element->Attribute("show_animation");
    if (!value) return;
    const std::string kind = value;
    // An unknown name gives 0, for which startRect picks the nearer side.
    m_showAnimation = kind == "SlideFromLeft"     ? 1
                      : kind == "SlideFromRight"  ? 2
                      : kind == "SlideFromTop"    ? 3
                      : kind == "SlideFromBottom" ? 4
                                                  : 0;
}

void MainMenuPromoWidget::willAppear() {
    Widget::willAppear();
    setVisible(false);
    m_image = dynamic_cast<KImage*>(findChild("promo_image", true));
    m_state = 0;
    m_elapsed = 0;
    m_entry = nullptr;
    // Taken at most once, even if willAppear comes twice without a didDisappear between.
    if (!m_holding) {
        op().manager().addDataUser();
        m_holding = true;
    }
}

void MainMenuPromoWidget::didDisappear() {
    Widget::didDisappear();
    // Dropped before the hold is given back: removing the last data user can apply a waiting text
    // at once, which destroys the entries.
    m_entry = nullptr;
    m_state = 0;
    if (m_holding) {
        m_holding = false;
        op().manager().removeDataUser();
    }
}

float MainMenuPromoWidget::slideProgress(float t) {
    t = clamp01(t);
    // Half a sine wave, slow at both ends: 0 gives 0, 0.25 about 0.15, 0.5 gives 0.5 and 1 gives
    // 1.
    return (std::sin(t * kPi - kPi / 2) + 1) / 2;
}

float MainMenuPromoWidget::pulseScale(float elapsed) {
    const float q = clamp01(elapsed / kPulse);
    // The envelope grows over the first 0.15 seconds and fades over the last 0.45, so the scale
    // starts and ends at exactly 1.
    const float e = std::min(clamp01(elapsed / 0.15f), clamp01((kPulse - elapsed) / 0.45f));
    // Three full swings over the pulse, each at most 5 percent up or down.
    return 1.0f + 0.05f * std::sin(6 * kPi * q) * e;
}

ofRectangle MainMenuPromoWidget::restRect() const {
    // The place comes from the layout, but the size from the current bounds, since state 1 resizes
    // the widget to its picture.
    ofRectangle r = getXmlRect();
    r.width = getBounds().width;
    r.height = getBounds().height;
    return r;
}

ofRectangle MainMenuPromoWidget::startRect() const {
    const ofRectangle r = restRect();
    const ScreenScaler& scaler = ScreenScaler::instance();
    const float W = static_cast<float>(scaler.designWidth), H = static_cast<float>(scaler.designHeight);
    ofRectangle s = r;
    switch (m_showAnimation) {
        case 1: s.x = -r.width; break;
        case 2: s.x = W; break;
        case 3: s.y = -r.height; break;
        case 4: s.y = H; break;
        // Comes in from the side nearer to the widget's centre. With a design width of 1000, x 100
        // and width 200, the centre 200 is left of 500, so it starts at -200, just outside the
        // left edge.
        default: s.x = r.x + r.width / 2 < W / 2 ? -r.width : W; break;
    }
    return s;
}

bool MainMenuPromoWidget::entryReady() const { return m_entry && PromoEntry::isReady(*m_entry, op().manager()); }

void MainMenuPromoWidget::place(const ofRectangle& from, const ofRectangle& to, float progress) {
    setPosition(from.x + (to.x - from.x) * progress, from.y + (to.y - from.y) * progress);
}

void MainMenuPromoWidget::changeState(int state) {
    m_elapsed = 0;
    // Set before enterState, which may fall back to state 0 when the entry is not ready; assigning
    // afterwards would undo that.
    m_state = state;
    enterState(state);
}

void MainMenuPromoWidget::enterState(int state) {
    if (state == 0) {
        setVisible(false);
        return;
    }
    // Checked on entering every state but 0, so a picture that vanished from the cache ends the
    // show at the next change of state.
    if (!entryReady()) {
        m_elapsed = 0;
        m_state = 0;
        enterState(0);
        return;
    }
    switch (state) {
        case 1:
            setVisible(false);
            if (m_image && m_entry->image) {
                if (ScalingImage* loaded = m_picture.set(op().manager().cachePath(m_entry->image->localName))) {
                    m_image->setImage(loaded);
                    m_image->setRect(ofRectangle(0, 0, loaded->getWidth(), loaded->getHeight()));
                    ofRectangle size = m_image->getBounds();
                    // The widget takes over the picture's size here, before the slide, because
                    // startRect uses the width and height to hide it fully.
                    setSize(ofRectangle(0, 0, size.width, size.height));
                }
            }
            break;
        case 2:
            setVisible(false);
            if (m_image) m_image->setScale(1.0f);
            break;
        case 3:
            setVisible(true);
            // Sent once per showing, when the slide in has finished.
            op().manager().sendPromoStat("promo_2_0_main_menu_promo_showed", m_entry->link, &m_entry->target);
            break;
        default:
            setVisible(true);
            // The last pulse step may lie slightly off 1, so the scale is reset for the rest and
            // the slide out.
            if (m_image) m_image->setScale(1.0f);
            break;
    }
}

void MainMenuPromoWidget::update(double dtMs) {
    Widget::update(dtMs);
    // Milliseconds become seconds. State 0 has no duration and so counts no time.
    if (m_state != 0) m_elapsed += static_cast<float>(dtMs / 1000.0);
    switch (m_state) {
        case 0:
            // Asked again on every update until an entry is ready; each success moves the rotation
            // on.
            m_entry = op().nextPromo();
            if (m_entry) changeState(1);
            break;
        case 1:
            if (m_elapsed >= kPrepare) changeState(2);
            break;
        case 2: {
            // Placed before it is made visible, so the first frame does not flash at the resting
            // place. Progress is clamped, so a late frame still ends exactly there.
            place(startRect(), restRect(), slideProgress(m_elapsed / kSlide));
            setVisible(true);
            if (m_elapsed >= kSlide) changeState(3);
            break;
        }
        case 3:
            if (m_elapsed >= kShown) changeState(4);
            break;
        case 4:
            if (m_image) m_image->setScale(pulseScale(m_elapsed));
            if (m_elapsed >= kPulse) changeState(5);
            break;
        case 5:
            if (m_elapsed >= kRest) changeState(6);
            break;
        case 6:
            place(restRect(), startRect(), slideProgress(m_elapsed / kSlide));
            if (m_elapsed >= kSlide) changeState(0);
            break;
        default:
            changeState(0);
            break;
    }
}

bool MainMenuPromoWidget::mousePressed(const ofPoint& point) {
    if (!inside(*this, point)) return false;
    m_pressed = true;
    return true;
}

bool MainMenuPromoWidget::mouseReleased(const ofPoint& point) {
    if (!entryReady()) return false;
    // A click needs both the press and the release inside the widget; the flag is read before it
    // is cleared.
    const bool click = m_pressed && inside(*this, point);
    m_pressed = false;
    if (click) onClick();
    return click;
}

void MainMenuPromoWidget::onClick() {
    if (!m_entry) return;
    openPromoLink(m_entry->link);
    op().manager().sendPromoStat("promo_2_0_main_menu_promo_click", m_entry->link, &m_entry->target);
}

// --- Reaction result -------------------------------------------------------------------------

ReactionResultPromoWidget::~ReactionResultPromoWidget() {
    if (m_holding) op().manager().removeDataUser();
}

ReactionResultPromoOperator& ReactionResultPromoWidget::op() const {
    return m_operator ? *m_operator : ReactionResultPromoOperator::instance();
}

void ReactionResultPromoWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    ToolbarButton::loadFromXml(filePath, element);
    if (element)
        if (const char* name = element->Attribute("replace_button_with_name")) m_replaceButtonName = name;
}

void ReactionResultPromoWidget::willAppear() {
    Widget::willAppear();
    // Asked once per appearance, because a successful call also restarts the operator's countdown.
    m_entry = op().nextPromo();
    if (m_entry) fillPicture(dynamic_cast<KImage*>(findChild("promo_image", true)), m_entry, m_picture, op().manager());
    if (!m_holding) {
        op().manager().addDataUser();
        m_holding = true;
    }
}

void ReactionResultPromoWidget::didAppear() {
    Widget::didAppear();
    if (m_entry) op().manager().sendPromoStat("promo_2_0_reactionresult_promo_shown", m_entry->link, &m_entry->target);
    // Without a promo the widget hides and the named button shows; with one it is the other way
    // round.
    setVisible(m_entry != nullptr);
    if (m_replaceButtonName.empty()) return;
    // The screen this widget is part of is the layout shown.
    Widget* root = this;
    while (root->getParent()) root = root->getParent();
    // The search covers the whole layout and could find this widget itself, which must not be
    // hidden by its own promo.
    if (Widget* button = root->findChild(m_replaceButtonName, true); button && button != this)
        button->setVisible(m_entry == nullptr);
}

void ReactionResultPromoWidget::didDisappear() {
    Widget::didDisappear();
    // As in the main menu, the entry goes before the hold, whose release may destroy it.
    m_entry = nullptr;
    if (m_holding) {
        m_holding = false;
        op().manager().removeDataUser();
    }
}

bool ReactionResultPromoWidget::mouseReleased(const ofPoint& point) {
    const bool handled = ToolbarButton::mouseReleased(point);
    if (!inside(*this, point)) return handled;
    onClick();
    return true;
}

void ReactionResultPromoWidget::onClick() {
    // Without a promo for this appearance there is nothing to open or count.
    if (!m_entry) return;
    openPromoLink(m_entry->link);
    if (m_entry->record)
        op().manager().sendPromoStat("promo_2_0_reactionresult_promo_click", m_entry->link, &m_entry->target);
}

void registerPromoWidgetClasses(Factory& registry) {
    registry.registerClass("MainMenuPromoWidget", factoryCreate<MainMenuPromoWidget>);
    registry.registerClass("ReactionResultPromoWidget", factoryCreate<ReactionResultPromoWidget>);
}
