/*
 * Runs the banner cycle as a state machine stepped by update(): wait, choose, appear, hold, pulse,
 * hold, leave, then wait again. changeState() restarts m_stateTime, which the timed states compare
 * with their limits, while the animated states wait for m_effects to finish. showNextBanner()
 * fetches a banner and keeps one image manager reference for its picture until releasePicture(). A
 * click only sets m_clicked; update() starts the early leave from one of the two holding states.
 */
#include "promo/FeaturedImage.h"

#include <cmath>

#include "anim/ActionKinds.h"
#include "anim/WidgetEffectors.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "core/Installed.h"
#include "promo/PromoOperator.h"
#include "render/ImageManager.h"
#include "render/ScalingImage.h"
#include "render/ScreenScaler.h"
#include "ui/KImage.h"
#include "ui/WidgetHost.h"
#include "ui/WidgetTransform.h"

namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

// Maps linear time to progress, where 1 is the end point. The root gives 0.5 at t 0.025 and 1 at t
// 0.1, where the second branch takes over at the same value. The wobble then overshoots, to about
// 1.09 at t 0.2125, and its damping factor reaches 0 at t 1. Negative time is raised to 0 so the
// root stays defined.
float featuredAppearTime(float t) {
    if (t <= 0.1f) return std::sqrt(10.0f * std::max(t, 0.0f));
    const float u = (t - 0.1f) / 0.9f;
    return 1.0f + 0.1f * (1.0f - u) * std::sin(4.0f * kPi * u);
}

// Gives 1 at t 0.125, 0 at 0.25 and -1 at 0.375, then repeats. Blended linearly between the
// pulse's 1 and 1.05, that is a scale of 1.05, 1 and 0.95.
float featuredPulseTime(float t) { return std::sin(4.0f * kPi * t); }

FeaturedImage::FeaturedImage() {
    auto image = std::make_unique<KImage>("featured_picture");
    // The raw pointer is taken before the move below empties the unique_ptr; from then on the
    // child list owns the widget.
    m_image = image.get();
    addOwnedChild(std::move(image), 0, true);
    m_image->setVisible(false);
}

FeaturedImage::~FeaturedImage() {
    // The effects point at m_image, so they are dropped while it still exists.
    m_effects.clear();
    releasePicture();
}

void FeaturedImage::releasePicture() {
    ImageManager* images = Installed<ImageManager>::get();
    // The reference is returned under the same name and path flag it was taken with, which is why
    // both are stored beside the pointer.
    if (m_picture && images) images->releaseImage(m_pictureName, m_pictureFullPath);
    m_picture = nullptr;
    m_pictureName.clear();
}

ScalingImage* FeaturedImage::takePicture(const std::string& name, bool fullPath) {
    // The old reference goes first, even when the new name is empty or fails to load, so at most
    // one is held at a time.
    releasePicture();
    ImageManager* images = Installed<ImageManager>::get();
    if (name.empty() || !images) return nullptr;
    m_picture = images->getImage(name, false, fullPath);
    if (m_picture) {
        m_pictureName = name;
        m_pictureFullPath = fullPath;
    }
    return m_picture;
}

FeaturedManager* FeaturedImage::manager() const {
    if (m_manager) return m_manager;
    WidgetHost* tree = host();
    return widgetService<FeaturedManager>(tree);
}

bool FeaturedImage::showing() const {
    // Tells that a picture is set, not that it is visible: it remains set after the leave move,
    // and showNextBanner() uses this to find the old one to let go.
    return !m_banner.id.empty() && !m_banner.image.empty() && m_image && m_image->getImage();
}

void FeaturedImage::changeState(int state) {
    m_state = state;
    m_stateTime = 0;
}

// Takes the widget out of kNew, in which update() starts nothing. A banner in progress is
// abandoned, but a widget already waiting keeps the time it has waited.
void FeaturedImage::willAppear() {
    Widget::willAppear();
    m_effects.clear();
    if (m_image) m_image->setVisible(false);
    if (m_state != kWaiting) changeState(kWaiting);
}

ofPoint FeaturedImage::offScreenPoint() const {
    const float width = m_image ? m_image->getBounds().width : 0.0f;
    // Finds the local point that lies one picture width left of x 0 on screen. For an unscaled
    // widget at x 300 and a picture 200 wide, that is local x -500.
    return affineTransformPoint(ofPoint(-width, 0, 0), affineInverse(getGlobalTransform()));
}

void FeaturedImage::showNextBanner() {
    if (showing()) {
        // The image widget lets go of the picture before its reference is returned, so it never
        // draws one that was released.
        m_image->setVisible(false);
        m_image->setImage(nullptr);
        releasePicture();
    }
    FeaturedManager* featured = manager();
    // This and the other early returns leave the state at kChoosing, so the next update() asks
    // again without a new wait.
    if (!featured) return;
    m_banner = featured->nextBanner();
    if (m_banner.id.empty() || m_banner.image.empty()) return;
    ScalingImage* loaded =
        m_banner.dataImage.empty() ? takePicture(m_banner.image, true) : takePicture(m_banner.dataImage, false);
    if (!loaded && !m_banner.plainImage.empty()) {
        // The plain picture at a scale above 1: shown at its pixel size.
        loaded = takePicture(m_banner.plainImage, true);
        if (loaded) loaded->scale = ScreenScaler::instance().scaleFactor * loaded->relativeScale;
    }
    m_image->setImage(loaded);
    if (!loaded) {
        featured->markSelectedImageMissing();
        return;
    }
    // The size must be set before startAppear(), because offScreenPoint() reads the picture's
    // width. The widget itself takes the same size.
    m_image->setRect(ofRectangle(0, 0, loaded->getWidth(), loaded->getHeight()));
    const ofRectangle bounds = m_image->getBounds();
    setSize(ofRectangle(0, 0, bounds.width, bounds.height));
    changeState(kAppearing);
    startAppear();
}

void FeaturedImage::startAppear() {
    m_effects.clear();
    m_image->setScale(1.0f);
    const ofPoint outside = offScreenPoint();
    auto* move = new EffectorWidgetMove();
    move->from = ofPoint(outside.x, 0, outside.z);
    move->to = ofPoint(0, 0, 0);
    move->setDuration(kMoveMs);
    move->setTimeModifier(featuredAppearTime);
    move->setTarget(m_image);
    // Places the picture at its start at once, so that it is not seen at its previous position
    // when it becomes visible.
    m_image->setPosition(move->from.x, move->from.y);
    m_effects.add(move, true);
    auto* show = new EffectorWidgetSetVisible(true);
    show->setTarget(m_image);
    m_effects.add(show, true);
}

void FeaturedImage::startPulse() {
    m_effects.clear();
    auto* pulse = new ActionScale();
    pulse->start = ofPoint(1, 1, 1);
    pulse->end = ofPoint(1.05f, 1.05f, 1.05f);
    pulse->setDuration(kPulseMs);
    pulse->setTimeModifier(featuredPulseTime);
    pulse->setTarget(m_image);
    m_effects.add(pulse, true);
}

void FeaturedImage::startLeave() {
    m_effects.clear();
    m_image->setScale(1.0f);
    const ofPoint outside = offScreenPoint();
    auto* move = new EffectorWidgetMove();
    move->from = ofPoint(0, 0, 0);
    move->to = ofPoint(outside.x, 0, outside.z);
    move->setDuration(kMoveMs);
    move->setTarget(m_image);
    m_effects.add(move, true);
    auto* hide = new EffectorWidgetSetVisible(false);
    // Delayed by the length of the move; without it the picture would vanish as the slide begins.
    hide->setDelay(kMoveMs);
    hide->setTarget(m_image);
    m_effects.add(hide, true);
}

void FeaturedImage::update(double dtMs) {
    Widget::update(dtMs);
    // Effects advance before the switch, so isFinished() below already reflects this frame.
    m_effects.update(dtMs);
    m_stateTime += dtMs;
    switch (m_state) {
        case kWaiting:
            if (m_stateTime > kWait) changeState(kChoosing);
            break;
        case kChoosing:
            showNextBanner();
            break;
        case kAppearing:
            if (m_effects.isFinished()) changeState(kShownState);
            break;
        case kShownState:
            // A click made during the appear move is acted on here, once that move has ended. One
            // made during the pulse likewise waits for kAfterPulseState.
            if (m_clicked) {
                changeState(kLeaving);
                startLeave();
            } else if (m_stateTime > kShown) {
                changeState(kPulsing);
                startPulse();
            }
            break;
        case kPulsing:
            if (m_effects.isFinished()) {
                // The scale action ends on its end value; the pulse's own course ends at 1.
                m_image->setScale(1.0f);
                changeState(kAfterPulseState);
            }
            break;
        case kAfterPulseState:
            if (m_stateTime > kAfterPulse || m_clicked) {
                changeState(kLeaving);
                startLeave();
            }
            break;
        case kLeaving:
            // Cleared while leaving, so the click that ended this banner does not cut the next one
            // short.
            m_clicked = false;
            if (m_effects.isFinished()) changeState(kWaiting);
            break;
        default:
            break;
    }
}

bool FeaturedImage::mousePressed(const ofPoint& point) {
    if (!showing() || !hitTestLocal(toLocal(point))) return false;
    m_pressed = true;
    return true;
}

bool FeaturedImage::mouseReleased(const ofPoint& point) {
    const bool wasPressed = m_pressed;
    // The press is used up by any release, so a press inside followed by a release outside is no
    // click, and a later release needs a new press.
    m_pressed = false;
    if (!showing() || !wasPressed || !hitTestLocal(toLocal(point))) return false;
    if (FeaturedManager* featured = manager()) featured->registerClick();
    // The event parameter is the address of this copy, so a listener that wants to keep the id
    // must copy the string.
    const std::string id = m_banner.id;
    sendNamedEvent(kEventBannerClick, 0, toEventParam(&id));
    openPromoLink(m_banner.url);
    m_clicked = true;
    return true;
}

void registerFeaturedImageClass(Factory& registry) {
    registry.registerClass("FeaturedImage", factoryCreate<FeaturedImage>);
}
