/*
 * Turns an XML text into a list of presents and keeps one such list for the process. The first
 * instance() call creates the list, picks the path and hands the file's text to loadFromText(),
 * which checks the numbers and appends the accepted entries in file order. presentCounterKey()
 * works from a present's fields alone and needs no loaded list.
 */
#include "shop/model/PresentList.h"

#include <memory>

#include "core/Device.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"
#include <tinyxml.h>

namespace {

constexpr char kModule[] = "PresentList";
constexpr char kPresentFile[] = "data/present.xml";
constexpr char kPresentName[] = "present.xml";  // inside the content folder

// A null pointer means that nothing was loaded yet; a list whose load failed is non-null and
// empty.
std::unique_ptr<PresentList>& slot() {
    static std::unique_ptr<PresentList> list;
    return list;
}

std::string childText(const TiXmlElement* present, const char* name) {
    const TiXmlElement* child = present->FirstChildElement(name);
    // GetText() gives null for an element without text, so an absent child and an empty one look
    // the same to the callers.
    const char* text = child ? child->GetText() : nullptr;
    return text ? trim(text) : std::string();
}

// An integer child; absent gives the default. False for a text that is no whole number.
bool childInt(const TiXmlElement* present, const char* name, std::int32_t fallback, std::int32_t& out) {
    const std::string text = childText(present, name);
    if (text.empty()) {
        out = fallback;
        return true;
    }
    bool accepted = false;
    out = parseInt(text, &accepted);
    return accepted;
}

}  // namespace

PresentList& PresentList::instance(const Services* services) {
    if (!slot()) {
        // The slot is filled before the file is read, so an unreadable file is not tried again
        // until reset(). For the same reason services matters only on the call that gets here.
        slot() = std::make_unique<PresentList>();
        Device* device = getDevice();
        const std::string path =
            services && services->contentPath ? services->contentPath(kPresentName) : std::string(kPresentFile);
        std::string text;
        if (device && device->readDataFile(path, text))
            slot()->loadFromText(text, path);
        else
            ofLogNotice(kModule) << path << " cannot be read: no presents";
    }
    return *slot();
}

// Destroys the list: references obtained from instance() earlier must not be used afterwards.
void PresentList::reset() { slot().reset(); }

bool PresentList::loadFromText(const std::string& text, const std::string& where) {
    // Cleared before parsing, so a failed load leaves no old presents behind and a second load
    // replaces the first.
    m_presents.clear();
    TiXmlDocument doc;
    ofxParseXmlText(doc, text);
    if (doc.Error() || !doc.RootElement()) {
        ofLogError(kModule) << where << ":" << doc.ErrorRow() << ": " << (doc.Error() ? doc.ErrorDesc() : "no root")
                            << "; no presents";
        return false;
    }
    for (const TiXmlElement* item = doc.RootElement()->FirstChildElement("present"); item;
         item = item->NextSiblingElement("present")) {
        Present present;
        std::int32_t enabled = 1;
        if (!childInt(item, "enabled", 1, enabled) || !childInt(item, "quantity", 0, present.quantity) ||
            !childInt(item, "openedNumber", 0, present.openedNumber)) {
            ofLogError(kModule) << where << ":" << item->Row() << ": a present with a bad number is skipped";
            continue;
        }
        if (present.quantity < 0 || present.quantity > kMaxQuantity) {
            ofLogError(kModule) << where << ":" << item->Row() << ": quantity " << present.quantity << " clamped";
            // The present stays in the list with the nearest allowed amount: -5 becomes 0, 2000000
            // becomes 1000000.
            present.quantity = present.quantity < 0 ? 0 : kMaxQuantity;
        }
        if (present.openedNumber < 0) present.openedNumber = 0;
        present.enabled = enabled != 0;
        present.infoID = childText(item, "infoID");
        present.gameType = childText(item, "gameType");
        present.format = childText(item, "format");
        present.name = childText(item, "name");
        present.title = childText(item, "title");
        present.icon = childText(item, "icon");
        present.rewards = childText(item, "rewards");
        present.event = childText(item, "event");
        present.gameID = childText(item, "gameID");
        m_presents.push_back(std::move(present));
    }
    return true;
}

// The event is not part of the key, so presents without a game that grant the same good share one
// counter.
std::string presentCounterKey(const Present& present) {
    if (!present.gameID.empty()) return "reward_commodity_" + present.rewards + "_for_game_" + present.gameID;
    return "reward_commodity_" + present.rewards;
}
