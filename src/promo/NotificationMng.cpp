/*
 * Holds the notification records in memory, oldest first, and mirrors them with the new-in-log
 * count to an XML save. Adding a record and marking one shown both end in save(), which prints the
 * whole log and hands it on only if it differs from m_fileText. Callers get plain pointers into
 * the list, which clear() and load() make invalid.
 */
#include "promo/NotificationMng.h"

#include <tinyxml.h>

#include <algorithm>
#include <utility>

#include "core/Device.h"
#include "core/QueuedSave.h"
#include "core/SavePath.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"

NotificationMng::NotificationMng() { load(); }

NotificationMng::~NotificationMng() = default;

void NotificationMng::addNotification(std::unique_ptr<NotificationInfo> notification) {
    if (!notification) return;
    bool listed = std::any_of(m_notifications.begin(), m_notifications.end(),
                              [&](const auto& n) { return n.get() == notification.get(); });
    if (listed) return;
    m_notifications.push_back(std::move(notification));
    ++m_newInLog;
    // Walks from the newest record back. With A, B, C and D unshown, D, C and B use up the three
    // places and A is marked shown, so it never pops up.
    int waiting = 0;
    for (auto it = m_notifications.rbegin(); it != m_notifications.rend(); ++it) {
        if (waiting >= kMaxUnshown) (*it)->setShown(true);
        else if (!(*it)->isShown()) ++waiting;
    }
    save();
}

void NotificationMng::addClickNotification(const std::string& message, const std::string& icon,
                                           const std::string& command, const std::string& parameter) {
    addNotification(std::make_unique<NotificationInfo>(message, icon, command, parameter));
}

void NotificationMng::addUnlockNotification(const std::string& message, const std::string& icon,
                                            const std::string& gameName) {
    addNotification(std::make_unique<NotificationInfo2>(message, icon, gameName));
}

NotificationInfo* NotificationMng::getFirstUnshown() const {
    for (const auto& record : m_notifications)
        if (!record->isShown()) return record.get();
    return nullptr;
}

void NotificationMng::markShown(const NotificationInfo* record) {
    for (const auto& listed : m_notifications) {
        // The pointer is only compared by address, not read through.
        if (listed.get() != record) continue;
        listed->setShown(true);
        save();
        return;
    }
}

void NotificationMng::clear() { m_notifications.clear(); }

std::vector<const NotificationInfo*> NotificationMng::getNotifications() const {
    std::vector<const NotificationInfo*> records;
    for (const auto& record : m_notifications) records.push_back(record.get());
    return records;
}

void NotificationMng::load() {
    clear();
    m_fileText.clear();
    Device* device = getDevice();
    std::string text;
    if (!device || !device->readDocumentFile(getSavePath(kSaveFile), text) || text.empty()) return;
    // Remembered before parsing: a text that cannot be parsed differs from what save() prints, so
    // the next save replaces it.
    m_fileText = text;
    TiXmlDocument document;
    if (!xmlParseText(text, &document) || !document.RootElement()) return;
    for (const TiXmlElement* e = document.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::string(e->Value()) == "NewInLogCount") {
            // A negative or unreadable number becomes 0; without the element the count stays as it
            // was.
            const int count = xmlTextInt(e, 0);
            m_newInLog = count > 0 ? static_cast<unsigned>(count) : 0;
        } else if (std::unique_ptr<NotificationInfo> record = loadNotificationRecord(e)) {
            m_notifications.push_back(std::move(record));
        }
    }
}

void NotificationMng::save() {
    Device* device = getDevice();
    if (!device) return;
    TiXmlDocument document;
    TiXmlElement* root = xmlAddElement(&document, "Notifications");
    xmlAddIntText(xmlAddElement(root, "NewInLogCount"), static_cast<int>(m_newInLog));
    for (const auto& record : m_notifications) record->save(root);
    TiXmlPrinter printer;
    printer.SetIndent("\t");
    document.Accept(&printer);
    const std::string path = getSavePath(kSaveFile);
    // An earlier queued write may have failed. Emptying m_fileText makes the comparison below
    // fail, so the log goes out again even if it has not changed since. This must come before the
    // comparison.
    if (!m_saveFile.settle()) {
        ofLogError("NotificationMng") << path << ": could not be written; trying again";
        m_fileText.clear();
    }
    if (printer.Str() == m_fileText) return;  // the file holds it already
    if (!m_saveFile.save(path, printer.Str())) {
        ofLogError("NotificationMng") << path << ": could not be written; trying again at the next change";
        return;
    }
    // Set only once the save was accepted; after a refusal the old text stays and the next save()
    // tries again.
    m_fileText = printer.Str();
}
