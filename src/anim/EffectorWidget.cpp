/*
 * Finds an effector's target by its path or takes the owner's fallback, and reads that path from
 * XML.
 */
#include "anim/EffectorWidget.h"

#include "core/XmlUtils.h"
#include "ui/Widget.h"

Widget* EffectorWidget::resolveTarget(Widget* root, Widget* fallback) {
    if (root && !m_path.empty()) setTarget(findWidgetByPath(m_path, root));
    // Without a root or a path, a target set earlier stays and the fallback is ignored.
    if (!m_target) m_target = fallback;
    return m_target;
}

bool EffectorWidget::load(const TiXmlElement* element) {
    Effector::load(element);
    m_path = xmlAttrString(element, "path", "");
    return true;
}
