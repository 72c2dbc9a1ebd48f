/*
 * Runs a message box from filling to its return to the pool. Setters only store texts, price and
 * button mode and request an arrangement; arrangeChildren then copies them into the children that
 * bindChildren found at the latest appearance. willAppear puts the backdrop on the current layout
 * and starts its fade, a button click stores the result and calls dismiss, and didDisappear takes
 * the backdrop away and hands the box back. The update call drives the fades, so the box must keep
 * being updated while shown.
 */
#include "ui/KMessageBox.h"

#include <algorithm>

#include "core/DialogDelegate.h"
#include "core/Installed.h"
#include "render/ImageManager.h"
#include "render/ScalingFont.h"
#include "render/ScreenScaler.h"
#include "ui/Label.h"
#include "ui/MessageBoxPool.h"
#include "ui/PriceDisplay.h"
#include "ui/WidgetHost.h"

namespace {

// Searches the subtree by name; a null parent, a missing child and a child of another type all
// give null, so callers need a single check.
template <typename T>
T* findAs(Widget* in, const char* name) {
    return in ? dynamic_cast<T*>(in->findChild(name, true)) : nullptr;
}

ofRectangle windowInDesign() {
    const ScreenScaler& scaler = ScreenScaler::instance();
    return scaler.screenRectToDesign(
        {0.0f, 0.0f, static_cast<float>(scaler.screenWidth), static_cast<float>(scaler.screenHeight)});
}

// The backdrop's alpha from one value to another over its time, held at the end value once the
// time is up (as the animation layer's "EfxAlpha" does, which sits above the widget tree).
class BackdropFade : public Effector {
public:
    BackdropFade(Widget& backdrop, double durationMs, float from, float to)
        : Effector(durationMs), m_backdrop(backdrop), m_from(from), m_to(to) {}

    void apply(float progress) override {
        // Going from 1 to 0, a progress of 0.25 gives alpha 0.75. The clamp keeps a progress
        // outside 0 to 1 from leaving the alpha range.
        m_backdrop.setAlpha(std::clamp(m_from + (m_to - m_from) * progress, 0.0f, 1.0f));
        if (!timeIsUp()) return;
        // Sets the exact end value, free of rounding, before the effector reports itself finished.
        m_backdrop.setAlpha(m_to);
        markFinished();
    }

private:
    Widget& m_backdrop;  // not owned: the box's own backdrop, which outlives its effectors
    float m_from, m_to;
};

}  // namespace

KMessageBox* asMessageBox(Dialog* dialog) { return dynamic_cast<KMessageBox*>(dialog); }

// The pool key keeps the path as given, so an empty path stays an empty key although the default
// layout is loaded.
KMessageBox::KMessageBox(const std::string& layoutPath) : m_poolKey(layoutPath) {
    setLayoutFile(layoutPath.empty() ? kDefaultLayout : layoutPath);
}

KMessageBox::~KMessageBox() {
    // The backdrop may still lie on a layout when the box goes while shown.
    releaseBackdrop();
}

void KMessageBox::setButtonText(int index, const std::string& text) {
    m_texts[index] = text;
    setNeedsArrange();
}

void KMessageBox::setPrice(const std::string& text) {
    m_priceText = text;
    // Clearing the icon here means setPriceIcon has to be called after setPrice, not before.
    m_priceIcon.clear();
    setNeedsArrange();
}

void KMessageBox::setPriceIcon(const std::string& imagePath) {
    m_priceIcon = imagePath;
    setNeedsArrange();
}

void KMessageBox::setButtonMode(int mode) {
    m_buttonMode = mode;
    setNeedsArrange();
}

void KMessageBox::fill(const std::string& message, const std::string& caption1, const std::string& caption2) {
    if (!message.empty()) setButtonText(kTextMessage, message);
    // A single caption goes to the middle button even when it is empty too. Captions of the
    // buttons not used here keep their stored text.
    if (caption2.empty()) {
        setButtonText(kTextMiddle, caption1);
        setButtonMode(kButtonsMiddle);
    } else {
        setButtonText(kTextLeft, caption1);
        setButtonText(kTextRight, caption2);
        setButtonMode(kButtonsLeftRight);
    }
    // Drops any earlier price, so a box with a price needs setPrice after fill.
    setPrice("");
}

void KMessageBox::resetContent() {
    // Labels keep what they showed until the next arrangement; empty keys clear them then.
    for (auto& entry : m_texts) entry.second.clear();
    m_priceText.clear();
    m_priceIcon.clear();
    m_buttonMode = kButtonsAsLayout;
    m_result = 0;
    setTag("");
    setNeedsArrange();
}

void KMessageBox::bindChildren() {
    m_messageField = findChild("message_field", true);
    m_messageLabel = findAs<Label>(m_messageField, "message");
    m_priceWidget = m_messageField ? m_messageField->findChild("price", true) : nullptr;
    m_priceTag = dynamic_cast<PriceDisplay*>(m_priceWidget);
    // Keeps m_priceWidget and m_priceTag either both set or both null; layoutMessageBlock checks
    // the widget alone and then uses the tag.
    if (!m_priceTag) m_priceWidget = nullptr;
    m_leftText = findAs<Label>(this, "left_text");
    m_rightText = findAs<Label>(this, "right_text");
    m_middleText = findAs<Label>(this, "middle_text");
    m_leftButton = findAs<KButton>(this, "left");
    m_rightButton = findAs<KButton>(this, "right");
    m_middleButton = findAs<KButton>(this, "middle");
    m_closeButton = findAs<KButton>(this, "close");
    m_dismissButton = findAs<KButton>(this, "dismiss");
    // Makes the box receive the clicks in buttonClicked. Layouts may leave out any of these
    // buttons.
    for (KButton* button : {m_leftButton, m_rightButton, m_middleButton, m_closeButton, m_dismissButton}) {
        if (button) button->setDelegate(this);
    }
}

void KMessageBox::willAppear() {
    Dialog::willAppear();
    // Follows the base call because the layout is read on the first appearance, and there are no
    // children to find before that.
    bindChildren();
    setNeedsArrange();

    // The flag limits the box to one image reference, however often this runs before
    // releaseBackdrop.
    if (!m_holdsBackdropImage) {
        if (ImageManager* images = Installed<ImageManager>::get()) {
            m_backdrop.setImage(images->getImage(kBackdropImage));
            m_holdsBackdropImage = true;
        }
    }
    m_backdrop.setRect(windowInDesign());
    m_effectors.add(new BackdropFade(m_backdrop, kBackdropInMs, 0.0f, 1.0f), true);
    // A zero-length step comes before the backdrop joins the layout, ahead of any frame that could
    // draw it there.
    m_effectors.update(0);
    if (WidgetHost* host = this->host()) {
        // The parent check keeps the backdrop from being added twice. Without a host or a current
        // layout the box appears with no backdrop.
        if (Widget* layout = host->getCurrentLayout(); layout && !m_backdrop.getParent()) {
            layout->addChild(&m_backdrop, kBackdropZ, true);
        }
    }
    // A reused box must not report the button of its previous showing.
    m_result = 0;
}

// Can be called repeatedly: the flag guards the image reference and the parent check the removal.
// Both didDisappear and the destructor rely on this.
void KMessageBox::releaseBackdrop() {
    if (m_holdsBackdropImage) {
        if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(kBackdropImage);
        m_holdsBackdropImage = false;
    }
    m_backdrop.setImage(nullptr);
    if (Widget* parent = m_backdrop.getParent()) parent->removeChild(&m_backdrop);
}

void KMessageBox::didDisappear() {
    releaseBackdrop();
    m_effectors.clear();
    // The release stays the last step, since the pool may hand the box out again from then on.
    Dialog::didDisappear();
    // Also before the application has finished loading: a box closed then is free again.
    if (m_manager) m_manager->release(this);
}

bool KMessageBox::mousePressed(const ofPoint& point) {
    // Presses are swallowed while the box animates, so they reach neither its buttons nor, being
    // reported as handled, what lies behind.
    if (!isAnimationDone()) return true;
    return Widget::mousePressed(point);
}

void KMessageBox::update(double dtMs) {
    Dialog::update(dtMs);
    m_effectors.update(dtMs);
}

void KMessageBox::arrangeChildren() {
    Widget::arrangeChildren();

    const bool showMiddle = m_buttonMode == kButtonsMiddle || m_buttonMode == kButtonsAll;
    const bool showSides = m_buttonMode == kButtonsLeftRight || m_buttonMode == kButtonsAll;
    // With kButtonsAsLayout, or a number outside the enum, the visibility of the buttons is left
    // untouched.
    if (m_buttonMode >= kButtonsMiddle && m_buttonMode <= kButtonsAll) {
        if (m_middleButton) m_middleButton->setVisible(showMiddle);
        if (m_leftButton) m_leftButton->setVisible(showSides);
        if (m_rightButton) m_rightButton->setVisible(showSides);
    }

    for (const auto& [key, text] : m_texts) {
        Label* label = key == kTextMessage ? m_messageLabel
                       : key == kTextLeft  ? m_leftText
                       : key == kTextMiddle ? m_middleText
                       : key == kTextRight ? m_rightText
                                           : nullptr;
        // Keys outside TextKey have no label and are skipped. An empty stored text is written as
        // well, which is how resetContent empties the labels.
        if (label) label->setText(true, text);
    }

    if (m_priceTag && !m_priceText.empty()) {
        ofRectangle rect = m_priceWidget->getRect();
        // The fit below starts from zero width instead of the width of an earlier price.
        rect.width = 0;
        m_priceWidget->setRect(rect);
        m_priceTag->setText(false, m_priceText);
        m_priceTag->setIcon(m_priceIcon);
        m_priceWidget->fitSizeToChildren(false);
    }
    // Has to precede layoutMessageBlock, which reserves room only for a visible price.
    if (m_priceWidget) m_priceWidget->setVisible(!m_priceText.empty());

    layoutMessageBlock();

    if (Widget* black = findChild("black", true)) {
        const ofPoint at = getPosition();
        const ScreenScaler& scaler = ScreenScaler::instance();
        // For a box at (100, 50) and a design size of 800 by 600, the rectangle passed to the
        // conversion is (-200, -100, 1600, 1200).
        black->setRect(scaler.screenRectToDesign({-2 * at.x, -2 * at.y, 2.0f * static_cast<float>(scaler.designWidth),
                                                  2.0f * static_cast<float>(scaler.designHeight)}));
    }
}

void KMessageBox::layoutMessageBlock() {
    if (!m_messageField || !m_messageLabel) return;
    ofRectangle message = m_messageLabel->getRect();
    // Label's fit only ever raises the height, so without this a shorter message would keep the
    // height of a longer one.
    message.height = 0;
    m_messageLabel->setRect(message);
    m_messageLabel->fitSizeToChildren(false);
    message = m_messageLabel->getRect();
    ofRectangle price = m_priceWidget ? m_priceWidget->getRect() : ofRectangle();

    float fontLine = 0;
    // The scaling font measures in design units already.
    if (ScalingFont* font = m_messageLabel->getFont()) fontLine = font->getLineHeight();
    float gap = std::max(static_cast<float>(m_messageLabel->getLineHeight()), fontLine);
    const ofRectangle field = m_messageField->getBounds();
    // Without a shown price neither its height nor the gap counts, and the message is centred
    // alone.
    if (!m_priceWidget || m_priceTag->getText().empty() || !m_priceWidget->isVisible()) {
        gap = 0;
        price.height = 0;
    } else if (field.height < message.height + price.height + gap) {
        // In a field 100 high, a message of 60, a price of 30 and a gap of 20 need 110. With a
        // font line of 20 the gap shrinks to 10, the block starts at 0 and the price at 70. A
        // block still too tall gets a negative y and overhangs equally at top and bottom.
        gap = fontLine * 0.5f;
    }
    const float y = (field.height - (message.height + price.height + gap)) * 0.5f;
    m_messageLabel->setPosition(message.x, y);
    if (m_priceWidget) m_priceWidget->setPosition((field.width - price.width) * 0.5f, y + message.height + gap);
}

void KMessageBox::buttonClicked(KButton* button) {
    // Once dismissal has begun, later clicks can't replace the stored result. The null check also
    // keeps a null button from matching an unbound member.
    if (isDismissing() || !button) return;
    if (button == m_leftButton) {
        m_result = kMessageBoxLeft;
    } else if (button == m_rightButton) {
        m_result = kMessageBoxRight;
    } else if (button == m_middleButton) {
        m_result = kMessageBoxMiddle;
    } else if (button == m_closeButton) {
        // The dismiss button passes the test below without setting a result, so the box closes
        // with the value it had, 0 since willAppear unless something else set it.
        m_result = kMessageBoxClosed;
    } else if (button != m_dismissButton) {
        return;
    }
    dismiss();
}

void KMessageBox::dismiss() {
    // A second call would add another fade-out on top of the running one.
    if (isDismissing()) return;
    Dialog::dismiss();
    m_effectors.add(new BackdropFade(m_backdrop, kBackdropOutMs, 1.0f, 0.0f), true);
}

// Stores the same result as the close button but doesn't start closing.
void KMessageBox::markCancelled() { m_result = kMessageBoxClosed; }

// Skips dismiss and its fade. The result is set first because didDisappear may already return the
// box to the pool.
void KMessageBox::closeNow() {
    m_result = kMessageBoxClosed;
    willDisappear();
    didDisappear();
}
