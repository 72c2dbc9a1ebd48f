/*
 * Runs a screen that presents one named element and keeps its highlights moving. Each appearance
 * resets the animation state, settles the element name, hangs a fresh picture in the frame and
 * fills the sentence; update then turns and pulses the widgets until didDisappear takes the
 * picture out again. The name is stored as a property, so a later appearance with an empty queue
 * still has one to show.
 */
#include "progress/LayoutHint1.h"

#include <cmath>

#include "core/Localization.h"
#include "core/MessageBoard.h"
#include "core/SafeFormat.h"
#include "core/IAppInterface.h"
#include "screens/main/ElementImage.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

LayoutHint1::LayoutHint1() = default;

LayoutHint1::~LayoutHint1() = default;  // the picture goes with the tree

float LayoutHint1::pulseScale(double elapsedMs, float phase) {
    // Swings between 0.70 and 1.20 with a period of 1200 ms. With phase 0, 300 ms gives sin(pi/2)
    // = 1 and a scale of 1.20, while 900 ms gives 0.70.
    return static_cast<float>(0.95 + 0.25 * std::sin(elapsedMs * kPi / 600.0 + phase));
}

void LayoutHint1::willAppear() {
    Layout::willAppear();
    m_elapsedMs = 0;
    m_firstPhase = 0;
    m_secondPhase = kSecondPhase;
    // Forgotten here so that update looks both widgets up again in the current tree.
    m_first = nullptr;
    m_second = nullptr;

    MessageBoard* board = widgetBoard();
    m_elementName = board ? board->popMessage(kElementQueue) : std::string();
    if (m_elementName.empty())
        m_elementName = getPropertyOr(kLastElementProperty, "");
    else
        setProperty(kLastElementProperty, m_elementName);

    auto* result = dynamic_cast<KImage*>(findChild("result", true));
    if (result && !m_elementName.empty()) {
        auto picture = std::make_unique<ElementImage>(m_elementName, std::string());
        // The raw pointer is taken before the move below empties the unique_ptr.
        m_picture = picture.get();
        if (!result->addOwnedChild(std::move(picture), 0, true)) {
            m_picture = nullptr;
        } else {
            // Centred in the frame that holds it.
            const ofRectangle frame = result->getBounds();
            const ofRectangle icon = m_picture->getRect();
            // A frame 200 wide and an icon 120 wide put the icon at x = 40.
            m_picture->setPosition((frame.width - icon.width) * 0.5f, (frame.height - icon.height) * 0.5f);
        }
    }

    if (auto* sentence = dynamic_cast<Label*>(findChild("whatif", true))) {
        // Must be read before setText below, which replaces the placeholder text with the finished
        // sentence.
        if (m_sentenceFormat.empty()) m_sentenceFormat = localizeOrKey(sentence->getText());
        std::string name = localizeOrKey(m_elementName);
        if (name.empty()) name = m_elementName;
        sentence->setText(false, safeFormat(m_sentenceFormat, {name}));
    }
}

void LayoutHint1::update(double dtMs) {
    Layout::update(dtMs);
    if (auto* glow = dynamic_cast<KImage*>(findChild("glow", true))) {
        // The step is per call and ignores dtMs: 500 updates make a full turn.
        float angle = glow->getTransform().rotation() + kGlowStepDegrees;
        glow->setRotation(angle);
    }
    if (!m_first) m_first = findChild("e1", true);
    if (!m_second) m_second = findChild("e2", true);
    if (m_first) m_first->setScale(pulseScale(m_elapsedMs, m_firstPhase));
    if (m_second) m_second->setScale(pulseScale(m_elapsedMs, m_secondPhase));
    m_elapsedMs += dtMs;
}

bool LayoutHint1::handleCommand(const std::string& name, const std::vector<std::string>& /*params*/) {
    if (name.empty()) return false;
    if (name == "back") {
        if (IAppInterface* ui = IAppInterface::instance()) ui->switchLayout("back", "");
    }
    return true;
}

void LayoutHint1::didDisappear() {
    if (m_picture) {
        // Without this removal the next willAppear would add a second picture on top of the old
        // one.
        if (Widget* holder = m_picture->getParent()) holder->removeChild(m_picture);  // owned: deleted
        m_picture = nullptr;
    }
    Layout::didDisappear();
}
