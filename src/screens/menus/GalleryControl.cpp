/*
 * Lays out a row of a button, dots and another button for a gallery looked up at each appearance,
 * then keeps the lit dot in step by asking the gallery for its front index every frame. The
 * buttons only tell the gallery to scroll; the dots follow once update sees the index change, so
 * drags and wheel moves are covered the same way. The row is discarded and rebuilt in willAppear,
 * which fits it to the gallery's item count at that moment.
 */
#include "screens/menus/GalleryControl.h"

#include <tinyxml.h>

#include "core/XmlUtils.h"
#include "screens/menus/GalleryWidget.h"

GalleryControl::~GalleryControl() = default;

void GalleryControl::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    m_scrollPath = xmlAttrString(element, "scroll", "");
    m_dotFile = xmlAttrString(element, "dot", "");
    m_offset = xmlAttrFloat(element, "offset", 0.0f);
    m_prevFile = xmlAttrString(element, "prev", "");
    m_nextFile = xmlAttrString(element, "next", "");
}

// The pointers are cleared along with the children, because createButtons builds a button only
// where its pointer is null and would otherwise keep a removed one.
void GalleryControl::clearControls() {
    for (Widget* dot : m_dots) removeChild(dot);
    m_dots.clear();
    if (m_prev) removeChild(m_prev);
    if (m_next) removeChild(m_next);
    m_prev = m_next = nullptr;
}

void GalleryControl::createButtons() {
    auto make = [this](const char* name, const std::string& file) {
        auto button = std::make_unique<KButton>(name);
        button->setLayoutFile(file);
        button->setDelegate(this);
        return button;
    };
    if (!m_prev) m_prev = static_cast<KButton*>(addOwnedChild(make("prev", m_prevFile), 0));
    if (!m_next) m_next = static_cast<KButton*>(addOwnedChild(make("next", m_nextFile), 0));
}

void GalleryControl::willAppear() {
    Widget::willAppear();
    clearControls();
    m_shownIndex = -1;
    m_gallery = dynamic_cast<GalleryWidget*>(findWidgetByPath(m_scrollPath, this));
    if (!m_gallery) {
        setVisible(false);
        return;
    }
    buildDots();
    if (Widget* parent = getParent()) {
        // The size must be fitted first, since centring reads the control's own width: in a parent
        // 400 wide, a row of 100 goes to x = 200 - 50 = 150.
        fitSizeToChildren(false);
        setPosition(parent->getBounds().width / 2 - getBounds().width / 2, getPosition().y);
    }
    m_shownIndex = m_gallery->getCurrentIndex();
    updateDots();
}

void GalleryControl::buildDots() {
    createButtons();
    if (!m_prev || !m_next) return;
    m_prev->willAppear();
    m_prev->didAppear();
    m_prev->setPosition(0, 0);
    // x is the left edge of the next part. With a button 40 wide, an offset of 10 and dots 20
    // wide, the dots start at 50, 80, 110 and so on.
    float x = m_prev->getBounds().width + m_offset;
    const float prevHeight = m_prev->getBounds().height;
    for (std::size_t i = 0; i < m_gallery->getItems().size(); ++i) {
        auto dot = std::make_unique<Widget>("dot_" + std::to_string(i));
        dot->setLayoutFile(m_dotFile);
        Widget* added = addOwnedChild(std::move(dot), 0);
        if (!added) continue;
        added->willAppear();
        added->didAppear();
        added->setPosition(x, prevHeight / 2 - added->getBounds().height / 2);
        m_dots.push_back(added);
        x += added->getBounds().width + m_offset;
    }
    m_next->willAppear();
    m_next->didAppear();
    m_next->setPosition(x, 0);
}

void GalleryControl::update(double dtMs) {
    Widget::update(dtMs);
    if (!m_gallery) return;
    const int index = m_gallery->getCurrentIndex();
    if (index != m_shownIndex) {
        m_shownIndex = index;
        updateDots();
    }
}

void GalleryControl::updateDots() {
    // An index of -1, which an empty gallery gives, matches no dot and leaves all of them unlit.
    for (std::size_t i = 0; i < m_dots.size(); ++i) setDotActive(m_dots[i], static_cast<int>(i) == m_shownIndex);
}

void GalleryControl::setDotActive(Widget* dot, bool active) {
    if (!dot) return;
    if (Widget* on = dot->findChild("on", false)) on->setVisible(active);
    if (Widget* off = dot->findChild("off", false)) off->setVisible(!active);
}

void GalleryControl::buttonClicked(KButton* button) {
    if (!m_gallery || !button) return;
    if (button->getName() == "prev") {
        m_gallery->scrollToPrevious();
    } else if (button->getName() == "next") {
        m_gallery->scrollToNext();
    }
}
