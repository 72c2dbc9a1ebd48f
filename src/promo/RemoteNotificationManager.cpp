/*
 * Notifications wait in a list until a layout change arrives on the event bus; then the first
 * whose number is not yet in the settings becomes the current one and is handled. The one after it
 * waits until a later layout change finds the current one done. Beside this queue stands the
 * on/off switch, whose state is set by the constructor, by the answer to the yes/no box and by
 * token events. Settings, device and box face may each be absent, and the code then goes on
 * without them.
 */
#include "promo/RemoteNotificationManager.h"

#include <utility>

#include "core/CSVReader.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/IAppInterface.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "ui/Dialog.h"

namespace {

constexpr std::uint64_t kLargestNumber = 0xFFFFFFFFull;

bool wholeUnsigned(const std::string& text, std::uint32_t& out) {
    // Ten characters hold the largest 32-bit number, and the limit keeps the 64-bit sum from
    // overflowing. "4294967296" passes here but fails the range check below; out is written on
    // success only.
    if (text.empty() || text.size() > 10) return false;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > kLargestNumber) return false;
    out = static_cast<std::uint32_t>(value);
    return true;
}

}  // namespace

bool RemoteNotificationManager::parsePayload(const std::string& text, Payload& out) {
    JsonDocument json(text);
    if (!json.root()) return false;
    const JsonNode node = json.rootNode().child("zibble");
    if (!node) return false;
    const JsonNode id = node.child("id");
    if (!id) return false;
    // Cleared only once "zibble" and "id" are both found: a refused payload leaves the caller's
    // value as it was, and an accepted one keeps no old number or params.
    out = Payload();
    out.id = id.getString();
    JsonNode number = node.child("number");
    if (!number) number = node.child("n");
    if (number) {
        bool whole = false;
        const std::string digits = number.getString();
        const unsigned value = parseUInt(digits, &whole);
        out.number = whole && !digits.empty() ? value : 0;
    }
    JsonNode params = node.child("params");
    if (!params) params = node.child("p");
    if (params) out.params = params.toString();
    return true;
}

RemoteNotificationManager::RemoteNotificationManager(RemoteNotificationHooks hooks) : m_hooks(std::move(hooks)) {
    Device* device = getDevice();
    Config* config = m_hooks.config();
    if (device && device->hasRemoteNotifications()) {
        const bool deviceOn = device->isRemoteNotificationsEnabled();
        bool stored = deviceOn;
        if (config) {
            // An empty text means that nothing was ever stored, which getBool alone could not tell
            // from a stored "off". The first run thus takes over the device's setting.
            if (config->getString(cfg::kConfigRemoteNotificationState).empty())
                config->setBool(cfg::kConfigRemoteNotificationState, deviceOn);
            stored = config->getBool(cfg::kConfigRemoteNotificationState);
        }
        if (stored == deviceOn) {
            m_state = deviceOn ? kOn : kOff;
        } else {
            // The player's choice wins over the device's.
            device->setRemoteNotificationsEnabled(stored);
            // Switching on is not complete until the token event arrives and finds a token in the
            // settings; only then does the state become kOn.
            m_state = stored ? kWaitingForToken : kOff;
        }
    }
    EventManager& bus = EventManager::instance();
    bus.addListener(kEventLayoutDidChange, this);
    bus.addListener(kEventRemoteNotificationTokenChanged, this);
}

RemoteNotificationManager::~RemoteNotificationManager() {
    m_current.reset();
    m_pending.clear();
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

bool RemoteNotificationManager::addNotification(const std::string& type, std::uint32_t number,
                                                const std::string& payload) {
    const Factory& classes = m_hooks.classes ? *m_hooks.classes : Factory::instance();
    std::unique_ptr<RemoteNotification> kind = Factory::create<RemoteNotification>(kKindPrefix + type, classes);
    if (!kind) {
        ofLogWarning("RemoteNotifications") << "dropped notification " << number << " of the unknown kind \"" << type
                                            << "\"";
        return false;
    }
    // The kind keeps a pointer into this manager, which cannot be copied, so a face set later
    // through setFace reaches kinds already queued.
    kind->setHooks(&m_hooks);
    m_pending.push_back({std::move(kind), number, payload});
    return true;
}

// Cells that are no whole number are skipped and repeats collapse: "3,,abc,7" gives {3, 7}. The
// next write then drops the skipped cells from the setting.
std::set<std::uint32_t> RemoteNotificationManager::readProcessed(const std::string& text) {
    std::set<std::uint32_t> numbers;
    CSVReader reader(',', '"');
    reader.parseText(text);
    for (std::uint32_t row = 0; row < reader.rowCount(); ++row) {
        for (std::uint32_t column = 0; column < reader.cellCount(row); ++column) {
            std::uint32_t number = 0;
            if (wholeUnsigned(reader.cell(row, column), number)) numbers.insert(number);
        }
    }
    return numbers;
}

std::string RemoteNotificationManager::writeProcessed(const std::set<std::uint32_t>& numbers) {
    std::string text;
    for (std::uint32_t number : numbers) {
        if (!text.empty()) text += ',';
        text += std::to_string(number);
    }
    return text;
}

// With 5 and 7 pending and "5" stored, 5 is dropped, 7 is handled and the setting becomes "5,7".
// Being done triggers nothing by itself: a finished notification is deleted at the next call.
void RemoteNotificationManager::processNext() {
    if (m_hooks.ready && !m_hooks.ready()) return;  // the splash's layout changes come before the load's end
    if (m_current) {
        if (!m_current->isDone()) return;  // still on screen
        m_current.reset();
    }
    if (m_pending.empty()) return;
    Config* config = m_hooks.config();
    std::set<std::uint32_t> processed =
        readProcessed(config ? config->getString(cfg::kProcessedRemoteNotifications) : std::string());
    while (!m_pending.empty() && processed.count(m_pending.front().number)) m_pending.erase(m_pending.begin());
    if (m_pending.empty()) return;
    // Taken out of the list before it is handled, so that a handler which queues another
    // notification cannot invalidate the entry in use.
    Pending entry = std::move(m_pending.front());
    m_pending.erase(m_pending.begin());
    m_current = std::move(entry.kind);
    processed.insert(entry.number);
    if (config) config->setString(cfg::kProcessedRemoteNotifications, writeProcessed(processed));
    // Handled after the number is stored: a kind that ends the run cannot be handled again.
    m_current->handle(entry.payload);
}

bool RemoteNotificationManager::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == kEventLayoutDidChange) {
        processNext();
    } else if (event->name == kEventRemoteNotificationTokenChanged) {
        Config* config = m_hooks.config();
        // The token is read from the settings, not from the event, so it has to be stored before
        // the event is sent. The server request goes out even when the token is now empty.
        const bool hasToken = config && !config->getString(cfg::kSocialNetPushToken).empty();
        m_state = hasToken ? kOn : kOff;
        if (m_hooks.requestSetToken) m_hooks.requestSetToken();
    }
    return false;
}

void RemoteNotificationManager::setupRemoteNotifications(bool turnOn, const std::string& completionEvent) {
    // A second call before the answer replaces the first one's event name, as there is one slot
    // for both boxes.
    m_completionEvent = completionEvent;
    IAppInterface* ui = m_hooks.face;
    if (!ui) return;
    if (turnOn)
        ui->showMessageBox(this, kBoxOn, "MESSAGEBOX_SET_BONUSES_ON", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
    else
        ui->showMessageBox(this, kBoxOff, "MESSAGEBOX_SET_BONUSES_OFF", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
}

void RemoteNotificationManager::dialogDidClose(Dialog* dialog, int dialogId) {
    if (dialogId != kBoxOn && dialogId != kBoxOff) return;
    // Only result 3 leaves things unchanged; any other result carries out the switch that the box
    // id stands for.
    if (messageBoxResult(dialog) == 3) return;  // "MESSAGEBOX_NO"
    Device* device = getDevice();
    Config* config = m_hooks.config();
    if (dialogId == kBoxOff) {
        if (device) device->setRemoteNotificationsEnabled(false);
        // Stored as well as set on the device, because the next run's constructor lets this value
        // win over the device's.
        if (config) config->setBool(cfg::kConfigRemoteNotificationState, false);
        m_state = kOff;
    } else {
        if (config) config->setBool(cfg::kConfigRemoteNotificationState, true);
        if (device) device->setRemoteNotificationsEnabled(true);
        m_state = kWaitingForToken;
    }
    // Sent last, so that a receiver reading state() sees the new value.
    if (!m_completionEvent.empty()) sendNamedEvent(m_completionEvent, toEventParam(this), 0);
}
