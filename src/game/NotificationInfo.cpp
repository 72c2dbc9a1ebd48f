/*
 * Builds notification records, turns them into display text and moves them to and from the XML
 * save tree. A plain record shows its localised message, while the kinds with values first stamp
 * and store like a plain one and then add numbered value elements and fill the message as a
 * format. The element name written by save is the same text that loadNotificationRecord compares
 * to pick the class, so the two must stay in step. Loading is stricter than saving: clicks other
 * than the layout command are stripped on the way in.
 */
#include "game/NotificationInfo.h"

#include <tinyxml.h>

#include <cstdint>
#include <utility>

#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "core/XmlUtils.h"
#include "game/LayoutsDictionary.h"
#include "core/IApplication.h"
#include "kit/ofLog.h"
#include "platform/host/Clock.h"

namespace {

// Seconds since 1970: the application's clock, read once per frame; the wall clock without one.
std::int64_t notificationClock() {
    IApplication* app = IApplication::instance();
    return app ? app->clock() : host::clock().wallSeconds();
}

std::string localizedText(const std::string& text) { return localizeOrKey(text); }

void addTextElement(TiXmlElement* parent, const std::string& name, const std::string& text) {
    xmlAddText(xmlAddElement(parent, name), text);
}

}  // namespace

NotificationInfo::NotificationInfo() { m_time = notificationClock(); }

// m_paramKey is computed from the member m_clickParam, not from the argument, which has already
// been moved from. This works because the header declares m_clickParam before m_paramKey, and
// members are initialised in declaration order.
NotificationInfo::NotificationInfo(std::string message, std::string icon, std::string command, std::string parameter)
    : m_msg(std::move(message)), m_icon(std::move(icon)), m_clickCmd(std::move(command)),
      m_clickParam(std::move(parameter)), m_paramKey(findLayoutKey(m_clickParam)) {
    m_time = notificationClock();
}

NotificationInfo::~NotificationInfo() = default;

// Returns a reference, so an index outside 0 to 3 answers with a static empty string that outlives
// the call.
const std::string& NotificationInfo::getText(int index) const {
    static const std::string empty;
    switch (index) {
        case 0: return m_msg;
        case 1: return m_icon;
        case 2: return m_clickCmd;
        case 3: return m_clickParam;
        default: return empty;
    }
}

std::string NotificationInfo::toString() const { return localizedText(m_msg); }

bool NotificationInfo::isGameClick(const std::string& handler, const std::string& command) {
    return handler.empty() && command == "layout";
}

// Click details are written only when there is a command, so a parameter or handler without one is
// lost on save. Returns false when the record's element could not be added.
bool NotificationInfo::save(TiXmlElement* parent) {
    TiXmlElement* record = xmlAddElement(parent, getTypeName());
    if (!record) return false;
    addTextElement(record, "Msg", m_msg);
    addTextElement(record, "Icon", m_icon);
    xmlAddIntText(xmlAddElement(record, "Shown"), m_shown ? 1 : 0);
    if (!m_clickCmd.empty()) addTextElement(record, "ClickCmd", m_clickCmd);
    // The dictionary key is preferred over the layout it stands for; load then looks the key up
    // again, so the record follows a later change of the dictionary.
    if (!m_clickCmd.empty() && !m_clickParam.empty())
        addTextElement(record, "ClickParam", m_paramKey.empty() ? m_clickParam : m_paramKey);
    if (!m_clickCmd.empty() && !m_clickHandler.empty()) addTextElement(record, "ClickHandler", m_clickHandler);
    // Only the low 32 bits are stored, as a signed number; times from 0 to 2147483647 come back
    // unchanged.
    xmlAddIntText(xmlAddElement(record, "Time"), static_cast<std::int32_t>(static_cast<std::uint32_t>(m_time)));
    return true;
}

bool NotificationInfo::load(const TiXmlElement* element) {
    if (!element) return false;
    m_msg = xmlText(element->FirstChildElement("Msg"), "");
    m_icon = xmlText(element->FirstChildElement("Icon"), "");
    m_shown = xmlTextInt(element->FirstChildElement("Shown"), 0) != 0;
    m_clickCmd = xmlText(element->FirstChildElement("ClickCmd"), "");
    const std::string param = xmlText(element->FirstChildElement("ClickParam"), "");
    // An empty answer means the text is not a dictionary key and is used as the layout itself.
    // Otherwise the key is remembered beside the layout, so that the next save writes the key
    // again.
    const std::string layout = lookupLayoutKey(param);
    m_paramKey = layout.empty() ? std::string() : param;
    m_clickParam = layout.empty() ? param : layout;
    const std::string handler = xmlText(element->FirstChildElement("ClickHandler"), "");
    m_clickHandler.clear();
    if (!handler.empty())
        ofLogError("NotificationMng") << "a saved notification (line " << element->Row() << ") names the handler \""
                                      << handler << "\", which no notification uses; it is dropped";
    // The handler is passed as empty because it was dropped above, so a record that named a
    // handler still keeps its click when the command is "layout".
    if (!m_clickCmd.empty() && !isGameClick(std::string(), m_clickCmd)) {
        ofLogError("NotificationMng") << "a saved notification (line " << element->Row() << ") asks for the command \""
                                      << m_clickCmd << "\", which no notification sends; it keeps no click";
        // Command, parameter and key are cleared together, so no parameter is left behind without
        // its command.
        m_clickCmd.clear();
        m_clickParam.clear();
        m_paramKey.clear();
    }
    // A record without a "Time" element gets the current clock, cut to 32 bits like a saved time.
    const TiXmlElement* time = element->FirstChildElement("Time");
    const std::int32_t low = time ? static_cast<std::int32_t>(xmlTextInt(time, 0))
                                  : static_cast<std::int32_t>(static_cast<std::uint32_t>(notificationClock()));
    m_time = low;
    return true;
}

// --- Records with values ---------------------------------------------------------------------------

NotificationInfoValues::NotificationInfoValues(std::size_t count, std::string typeName)
    : m_values(count), m_typeName(std::move(typeName)) {}

std::string NotificationInfoValues::toString() const {
    const std::string format = localizedText(m_msg);
    std::vector<std::string> v;
    for (const std::string& value : m_values) v.push_back(localizedText(value));
    // Padding to three entries keeps v[0] to v[2] valid in the default case, whatever the number
    // of values.
    v.resize(3);
    switch (m_values.size()) {
        case 1: return safeFormat(format, {v[0]});
        case 2: return safeFormat(format, {v[0], v[1]});
        default: return safeFormat(format, {v[0], v[1], v[2]});
    }
}

bool NotificationInfoValues::save(TiXmlElement* parent) {
    if (!NotificationInfo::save(parent)) return false;
    // The base save has just appended its element to parent, so the last child is this record.
    TiXmlElement* record = parent->LastChild() ? parent->LastChild()->ToElement() : nullptr;
    if (!record) return false;
    // The values come first in the record.
    for (std::size_t i = m_values.size(); i-- > 0;) {
        // Going backwards and inserting before the first child gives ascending order: with two
        // values, Val2 goes before Msg, then Val1 before Val2. It relies on the base save having
        // written Msg, as TinyXML inserts nothing before a null child. InsertBeforeChild stores a
        // clone, so the local element may go out of scope.
        TiXmlElement value("Val" + std::to_string(i + 1));
        if (!m_values[i].empty()) value.LinkEndChild(new TiXmlText(m_values[i]));
        record->InsertBeforeChild(record->FirstChild(), value);
    }
    return true;
}

// The number of values is fixed by the constructor, not by the file: extra "Val" elements are
// ignored and absent ones load as empty text.
bool NotificationInfoValues::load(const TiXmlElement* element) {
    if (!NotificationInfo::load(element)) return false;
    for (std::size_t i = 0; i < m_values.size(); ++i)
        m_values[i] = xmlText(element->FirstChildElement("Val" + std::to_string(i + 1)), "");
    return true;
}

NotificationInfo2::NotificationInfo2() : NotificationInfoValues(1, "Notification2") {}

// The time needs no setting here, since the base's default constructor has already stamped it.
NotificationInfo2::NotificationInfo2(std::string message, std::string icon, std::string value)
    : NotificationInfoValues(1, "Notification2") {
    m_msg = std::move(message);
    m_icon = std::move(icon);
    m_values[0] = std::move(value);
}

NotificationInfo3::NotificationInfo3() : NotificationInfoValues(2, "Notification3") {}

NotificationInfo3::NotificationInfo3(std::string message, std::string value1, std::string value2, std::string icon)
    : NotificationInfoValues(2, "Notification3") {
    m_msg = std::move(message);
    m_icon = std::move(icon);
    m_values[0] = std::move(value1);
    m_values[1] = std::move(value2);
}

NotificationInfo4::NotificationInfo4() : NotificationInfoValues(3, "Notification4") {}

std::unique_ptr<NotificationInfo> loadNotificationRecord(const TiXmlElement* element) {
    if (!element || !element->Value()) return nullptr;
    const std::string name = element->Value();
    std::unique_ptr<NotificationInfo> record;
    if (name == "Notification") record = std::make_unique<NotificationInfo>();
    else if (name == "Notification2") record = std::make_unique<NotificationInfo2>();
    else if (name == "Notification3") record = std::make_unique<NotificationInfo3>();
    else if (name == "Notification4") record = std::make_unique<NotificationInfo4>();
    // The result of load can be ignored, because it is false only for a null element and that was
    // ruled out above.
    if (record) record->load(element);
    return record;
}
