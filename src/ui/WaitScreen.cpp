/*
 * Keeps at most one wait screen in a process-wide slot and puts its backdrop and centred picture
 * on the host's current layout. beginWait fills the slot and shows the screen, showWaitAgain
 * repeats the show, and endWait hides it and empties the slot. Hiding and destruction share
 * takeDown, which returns the image references and detaches both widgets.
 */
#include "ui/WaitScreen.h"

#include "core/Device.h"
#include "core/Installed.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"
#include "ui/WidgetHost.h"

namespace {

std::unique_ptr<WaitScreen>& slot() {
    static std::unique_ptr<WaitScreen> screen;
    return screen;
}

// A host without a device counts as having no indicator, so the overlay is used.
bool deviceShowsItsOwn(WidgetHost* host) {
    Device* device = widgetDevice(host);
    return device && device->hasNativeWaitIndicator();
}

}  // namespace

OverlayWaitScreen::~OverlayWaitScreen() { takeDown(); }

void OverlayWaitScreen::show() {
    if (deviceShowsItsOwn(host())) return;
    // Without an image manager the flag stays false, so a later show tries again.
    if (!m_holdsImages) {
        if (ImageManager* images = Installed<ImageManager>::get()) {
            m_backdrop.setImage(images->getImage(kBackdropImage));
            m_spinner.setImage(images->getImage(kSpinnerImage));
            m_holdsImages = true;
        }
    }
    const ScreenScaler& scaler = ScreenScaler::instance();
    m_backdrop.setRect(scaler.screenRectToDesign(
        {0.0f, 0.0f, static_cast<float>(scaler.screenWidth), static_cast<float>(scaler.screenHeight)}));
    m_backdrop.setAlpha(m_backdropAlpha);
    Widget* layout = m_host ? m_host->getCurrentLayout() : nullptr;
    if (layout) layout->addChild(&m_backdrop, kZ, true);

    m_spinner.fitSizeToChildren(false);
    ofRectangle rect = m_spinner.getRect();
    // Half the leftover space goes on each side: a design width of 1000 and a picture 200 wide
    // give x = 400.
    rect.x = (static_cast<float>(scaler.designWidth) - rect.width) * 0.5f;
    rect.y = (static_cast<float>(scaler.designHeight) - rect.height) * 0.5f;
    m_spinner.setRect(rect);
    if (layout) layout->addChild(&m_spinner, kZ, true);
}

// Runs twice when hide deletes the screen; the cleared flag keeps the second run from releasing
// the images again.
void OverlayWaitScreen::takeDown() {
    if (m_holdsImages) {
        if (ImageManager* images = Installed<ImageManager>::get()) {
            images->releaseImage(kBackdropImage);
            images->releaseImage(kSpinnerImage);
        }
        m_holdsImages = false;
    }
    m_backdrop.setImage(nullptr);
    m_spinner.setImage(nullptr);
    // Neither is owned nor marked, so the parent only detaches them.
    if (Widget* parent = m_backdrop.getParent()) parent->removeChild(&m_backdrop);
    if (Widget* parent = m_spinner.getParent()) parent->removeChild(&m_spinner);
}

void OverlayWaitScreen::hide() {
    if (deviceShowsItsOwn(host())) return;
    takeDown();
    // Only this screen: a stale one being hidden must not delete its successor.
    if (slot().get() == this) slot().reset();
}

WaitScreen* currentWaitScreen() { return slot().get(); }

void beginWait(std::unique_ptr<WaitScreen> screen) {
    slot() = std::move(screen);  // the old one goes first, off its layout
    if (slot()) slot()->show();
}

void showWaitAgain() {
    if (slot()) slot()->show();
}

void endWait() {
    if (!slot()) return;
    slot()->hide();
    // Needed when hide returned early for a native indicator and left the slot filled; otherwise
    // it is already empty.
    slot().reset();
}
