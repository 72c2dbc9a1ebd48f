/*
 * Moves the tutorial's pointers frame by frame. The arrow keeps its resting place apart from its
 * drawn position: outside placement sets the anchor, and update adds the offset and a sine swing
 * to it. The hand moves its parent instead of itself, through a repeated two-step animation built
 * on its first appearance under a parent. Both depend on update being called, since their motion
 * advances with the time passed to it.
 */
#include "progress/TutorialArrow.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdio>

#include "anim/ActionContainers.h"
#include "anim/base/Effector.h"
#include "anim/WidgetEffectors.h"
#include "core/XmlUtils.h"
#include "kit/ofUtils.h"
#include "ui/Dialog.h"
#include "ui/Label.h"
#include "ui/Layout.h"

namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

// 2.5 gives 3, -2.5 gives -3 and 2.4 gives 2. Comparing the fraction avoids adding 0.5 in float,
// where 0.49999997 + 0.5 would already round up to 1. The result must fit in 32 bits.
std::int32_t roundToInt(float x) {
    if (x > 0) {
        const float n = std::trunc(x);
        return static_cast<std::int32_t>(x - n >= 0.5f ? n + 1 : n);
    }
    if (x < 0) {
        const float a = -x;
        const float n = std::trunc(a);
        return -static_cast<std::int32_t>(a - n >= 0.5f ? n + 1 : n);
    }
    return 0;  // 0 and NaN
}

// --- TutorialArrow ------------------------------------------------------------------------------------

TutorialArrow::TutorialArrow() = default;
TutorialArrow::TutorialArrow(const std::string& name) : Widget(name) {}
// A holder that has locked the handle keeps the shared slot alive past this point; it then reads
// null there instead of a dangling pointer.
TutorialArrow::~TutorialArrow() { *m_alive = nullptr; }

void TutorialArrow::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    if (const char* speed = element->Attribute("speed")) {
        // Every component is replaced: "2" is (2, 0, 0), not (2, default, default).
        float x = 0, y = 0, z = 0;
        std::sscanf(speed, "%f %f %f", &x, &y, &z);
        m_speed = ofPoint(x, y, z);
    }
    double amp = 0;
    // A missing or malformed "amp" keeps the present amplitude.
    if (element->QueryDoubleAttribute("amp", &amp) == TIXML_SUCCESS) m_amp = static_cast<float>(amp);
    if (const char* text = element->Attribute("text")) setText(true, text);
    const ofRectangle xml = getXmlRect();
    // Goes through the arrow's own setPosition, so the anchor is set along with the position.
    setPosition(xml.x, xml.y);
}

void TutorialArrow::willAppear() {
    Widget::willAppear();
    const float r = ofRandom(0.0f, 100.0f);
    // Maps 0 to 100 onto 0 to about 3142 ms of swing time; 50 gives about 1571 ms.
    m_clock = static_cast<double>(r / 100.0f * kPi * 1000.0f);
}

void TutorialArrow::setPosition(const ofPoint& point) {
    m_anchor = point;
    Widget::setPosition(point);
}

void TutorialArrow::setPosition(float x, float y) {
    m_anchor = ofPoint(x, y, 0);
    Widget::setPosition(x, y);
}

void TutorialArrow::setText(bool translate, const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(findChild("text", true))) label->setText(translate, text);
}

// Searches the direct children of the nearest Layout above the arrow for a visible Dialog that is
// not one of the arrow's own ancestors. Without a Layout above it, the arrow counts as uncovered.
bool TutorialArrow::isCoveredByDialog() const {
    const Widget* layout = getParent();
    while (layout && !dynamic_cast<const Layout*>(layout)) layout = layout->getParent();
    if (!layout) return false;
    for (const Widget* child : layout->getChildren()) {
        if (!child || !child->isVisible() || !dynamic_cast<const Dialog*>(child)) continue;
        // An arrow that points at something inside the dialog stays.
        bool inside = false;
        for (const Widget* up = getParent(); up && !inside; up = up->getParent()) inside = up == child;
        if (!inside) return true;
    }
    return false;
}

void TutorialArrow::draw() {
    // Only drawing stops; update keeps the swing running, so the arrow reappears in mid-motion.
    if (isCoveredByDialog()) return;
    Widget::draw();
}

void TutorialArrow::update(double dtMs) {
    Widget::update(dtMs);
    m_clock += dtMs;
    const float s = static_cast<float>(m_clock / 1000.0);
    // With speed 1 and amplitude 3 the shift is 3 at 0.5 s, 0 at 1 s and -3 at 1.5 s, a full swing
    // in 2 s. A speed of 0 leaves that axis still.
    const float dx = std::sin(s * m_speed.x * kPi) * m_amp;
    const float dy = std::sin(s * m_speed.y * kPi) * m_amp;
    const ofPoint p(m_anchor.x + m_offset.x + dx, m_anchor.y + m_offset.y + dy, m_anchor.z + m_offset.z);
    // Not through the own setPosition: the anchor stays the resting place.
    Widget::setPosition(p);
}

// --- TutorialHand -------------------------------------------------------------------------------------

TutorialHand::TutorialHand() = default;
// Defined here, where EffectorWidget's header is included, because the unique_ptr needs the
// complete type to delete it.
TutorialHand::~TutorialHand() = default;

void TutorialHand::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    m_offset = xmlAttrPointXY(element, "offset", 0.0f, 0.0f);
    double duration = 1.0;
    if (element->QueryDoubleAttribute("duration", &duration) == TIXML_SUCCESS)
        m_duration = static_cast<float>(duration);
    int repeat = -1;
    if (element->QueryIntAttribute("repeat", &repeat) == TIXML_SUCCESS) m_repeat = repeat;
}

void TutorialHand::willAppear() {
    Widget::willAppear();
    Widget* parent = getParent();
    // A later appearance keeps the first animation; rebuilding it could take a half-moved parent
    // as the starting place.
    if (m_animation || !parent) return;
    ActionGroup::Actions steps;
    // The move of zero length in time puts the parent back at its start before each slide. With an
    // offset of (40, 0), the rounds would otherwise begin 40 further along each time.
    steps.push_back(EffectorWidgetMove::createMoveTo(parent, parent->getPosition(), 0.0f, 0.0f, nullptr));
    steps.push_back(EffectorWidgetMove::createMoveBy(parent, m_offset, 0.0f, m_duration, nullptr));
    m_animation = ActionRepeat::create(ActionChain::create(std::move(steps)), m_repeat);
}

void TutorialHand::update(double dtMs) {
    Widget::update(dtMs);
    if (m_animation) m_animation->update(dtMs);
}
