/*
 * Turns the bonus settings into rows of buttons and carries out the entry whose button is pressed.
 * Each fill drops the old state, parses the settings into m_entries and then maps every row button
 * it finds to an index in that vector, so entries and buttons are only valid together. A press
 * runs a custom handler, starts a check that is settled later, or marks the entry taken at once
 * and shows its reward box. When a checked entry needs a network that is not connected,
 * m_waitingConnect carries the press over to the connection event, which opens the link.
 */
#include "shop/screens/BonusScrollList.h"

#include <algorithm>
#include <cstdint>

#include "core/Config.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/Installed.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"
#include "online/social/SocialNetworks.h"
#include "online/social/SocialTaskQueue.h"
#include "render/ImageManager.h"
#include "shop/model/BonusChecker.h"
#include "shop/model/BonusHandler.h"
#include "shop/model/BonusHandlerInstalledGame.h"
#include "shop/model/BonusPack.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityWidgets.h"
#include "ui/Dialog.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/WidgetHost.h"

namespace {

constexpr char kModule[] = "BonusScrollList";
// Runs parallel to kConnectErrors: one index picks both the name and its error text. networkIndex
// and dialogDidClose spell out the range 0 to 2 themselves, so another network has to be added in
// all four places.
const char* const kNetworks[] = {"facebook", "twitter", "googleplus"};  // dialog ids 0, 1, 2
const char* const kConnectErrors[] = {"MESSAGEBOX_FACEBOOK_CONNECT_ERROR", "MESSAGEBOX_TWITTER_CONNECT_ERROR",
                                      "MESSAGEBOX_GOOGLEPLUS_CONNECT_ERROR"};
// willAppear and didDisappear both walk this table, which keeps adding and removing the listeners
// paired.
const char* const kListEvents[] = {kEventSocialNetConnectionSuccess, kEventSocialNetConnectionFail,
                                   kEventShopBonusUpdateButtons};

Config* settings(WidgetHost* host) {
    return ::widgetSettings(host);
}

std::int64_t appClock(WidgetHost* host) {
    return ::widgetClock(host);
}

// Changes ASCII letters only and does not depend on the locale, since the result becomes part of
// text keys and property names: "twitter" gives "TWITTER".
std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The comparison is exact and case-sensitive; -1 means the word is no network, which callers use
// to tell a network name from an address.
int networkIndex(const std::string& name) {
    for (int i = 0; i < 3; ++i)
        if (name == kNetworks[i]) return i;
    return -1;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A member as a whole number of seconds (a fraction truncated); 0 when it is no number.
std::int64_t seconds(const JsonNode& node) {
    if (node.type() == JSON_FLOAT) return static_cast<std::int64_t>(node.asFloat(0));
    return node.asInt(0);
}

// A row without such a child, or with one that is no Label, is left as it is, so a layout may
// leave texts out.
void setText(Widget* row, const char* name, const std::string& key) {
    if (auto* label = dynamic_cast<Label*>(row->findChild(name, true))) label->setText(true, key);
}

void setPicture(Widget* image, ScalingImage* picture) {
    auto* kimage = dynamic_cast<KImage*>(image);
    if (!kimage) return;
    // The list holds the picture's reference; the image must not release it.
    kimage->setImagePath("");
    kimage->setImage(picture);
}

void switchToCurrentLayout(WidgetHost* ui) {
    if (ui) ui->switchLayout(ui->getCurrentLayoutName(), "");
}

}  // namespace

BonusScrollList::BonusScrollList() = default;

// Releases the cached images also when the list is destroyed without having disappeared first.
BonusScrollList::~BonusScrollList() { clear(); }

// Only the names are kept here; the widgets behind them are looked up in the parent at each
// appearance.
void BonusScrollList::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    if (!element) return;
    m_containerName = xmlAttrString(element, "container", "");
    m_showButtonName = xmlAttrString(element, "show_btn", "");
}

bool BonusScrollList::openEntryLink(const std::string& uri, WidgetHost* host) {
    std::string address = uri;
    if (networkIndex(uri) >= 0) {
        Device* device = ::widgetDevice(host);
        address = device ? device->getLinkByName(uri) : std::string();
    }
    // The test comes after a network name has been replaced by the device's link, so that link
    // must have one of the three schemes too. Without a device the address is empty and is refused
    // here. The prefixes are case-sensitive.
    if (!startsWith(address, "http://") && !startsWith(address, "https://") && !startsWith(address, "mailto:")) {
        ofLogError(kModule) << "the bonus link \"" << uri << "\" is no http, https or mailto address; not opened";
        return false;
    }
    if (Device* device = ::widgetDevice(host)) device->openUrl(address);
    return true;
}

// The container must be resolved before fill, which puts nothing on screen without it. A
// connection still awaited from an earlier appearance is forgotten.
void BonusScrollList::willAppear() {
    BonusHandlerInstalledGame::findCurrentOffer(hostBonusContext(host()));
    m_waitingConnect = false;
    Widget::willAppear();
    Widget* parent = getParent();
    // A named container is searched for in the parent; with no parent it stays null, and fillRows
    // then returns at once.
    m_container = m_containerName.empty() ? this : (parent ? parent->findChild(m_containerName, true) : nullptr);
    m_showButton = nullptr;
    if (parent && !m_showButtonName.empty()) {
        m_showButton = dynamic_cast<KButton*>(parent->findChild(m_showButtonName, false));
        if (m_showButton) m_showButton->setDelegate(this);
    }
    fill();
    for (const char* name : kListEvents) widgetEvents().addListener(name, this);
}

void BonusScrollList::didDisappear() {
    Widget::didDisappear();
    // The event manager may already be gone when the widget disappears; then there is nothing to
    // unregister from.
    if (EventManager::exists())
        for (const char* name : kListEvents) widgetEvents().removeListener(name, this);
    clear();
}

// Each image goes back under the name and path flag it was loaded with, which may be the
// fallback's, not under its cache key. Entries without an image hold no reference and are skipped.
// The buttons go together with the entries because they store indexes into them.
void BonusScrollList::clear() {
    if (ImageManager* images = Installed<ImageManager>::get())
        for (auto& cached : m_iconCache)
            if (cached.second.second) images->releaseImage(cached.second.first.first, cached.second.first.second);
    m_iconCache.clear();
    m_entries.clear();
    m_buttons.clear();
    m_shown = 0;
}

// Clearing comes first because fillEntries appends. Any reference to an Entry is dead after this
// call, which is why buttonClicked works on a copy.
void BonusScrollList::fill() {
    clear();
    fillEntries();
    fillRows();
}

// Collects the entries worth a row, in the order shopBonusKeys gives. Whether a custom entry is
// available is decided later in fillRows, so such an entry can be in m_entries and have no row.
void BonusScrollList::fillEntries() {
    Config* config = settings(host());
    if (!config) return;
    Device* device = widgetDevice();
    std::vector<std::string> keys;
    config->shopBonusKeys(keys);
    const std::int64_t now = appClock(host());
    for (const std::string& key : keys) {
        const std::string value = config->getString(key);
        if (value.empty()) continue;
        auto doc = std::make_unique<JsonDocument>(value);
        // An empty document is passed over silently; only one that fails to parse is logged.
        if (doc->failed() || doc->isEmpty()) {
            if (doc->failed())
                ofLogError(kModule) << "setting \"" << key << "\": the bonus entry does not parse ("
                                    << doc->errorDescription() << "); not listed";
            continue;
        }
        // The subscription entry needs a device that can send mail, so it is left out where that
        // is impossible.
        if (doc->child("class").asString("") == "bonus_subscribe" && (!device || !device->canSendMail())) continue;
        // Only a completed entry can be held back here. Without a timeout it never returns to the
        // list; with one it returns when the wait is over.
        if (config->getString(key + "_state") == "completed") {
            JsonNode timeout = doc->child("timeout");
            if (!timeout) continue;
            std::int64_t wait = seconds(timeout);
            // The minimum applies to timed entries only: with a timeout of 0 they still wait
            // kMinTimeout, while for other actions 0 or a negative value brings the entry back at
            // the next fill.
            if (doc->child("action").asString("") == "timed") wait = std::max(wait, BonusChecker::kMinTimeout);
            if (wait < 0) wait = 0;
            bool accepted = false;
            std::int64_t lastUse = static_cast<std::int64_t>(parseUInt(config->getString(key + "_last_use"), &accepted));
            // An unreadable time counts as 0, long ago, so a damaged setting does not hold the
            // entry back for good.
            if (!accepted) lastUse = 0;
            if (lastUse > now) lastUse = now;  // the clock was set back: the reward counts as given now
            // With a last use at 1000 and a wait of 600 the entry stays hidden through 1599 and is
            // listed from 1600 on.
            if (lastUse + wait > now) continue;
            // The wait is over, so the entry returns to state 0 before it is listed; a fill is
            // therefore not a pure read of the settings.
            BonusChecker::setCheckState(hostBonusContext(host()), key, 0, true);
        }
        m_entries.push_back({key, std::move(doc)});
    }
}

// Entries and rows are counted apart: index walks m_entries, counter names the next row, so a
// skipped entry leaves no gap. With three entries of which the second is unavailable, the first
// and third get "free0" and "free1", and the button in "free1" is mapped to index 2.
void BonusScrollList::fillRows() {
    if (!m_container) return;
    CommodityManager* goods = shopCommodities(host());
    int counter = 0;
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        JsonDocument& doc = *m_entries[index].doc;
        const std::string type = doc.child("type").asString("");
        std::unique_ptr<BonusHandler> handler;
        if (type == "custom") {
            handler = createBonusHandler(doc.child("class").asString(""), hostBonusContext(host()));
            if (handler) handler->init(doc.rootNode());
            if (!handler) {
                ofLogError(kModule) << "setting \"" << m_entries[index].key << "\": no bonus handler \""
                                    << doc.child("class").asString("") << "\"; not listed";
                continue;
            }
            if (!handler->isAvailable()) continue;
        }
        Widget* row = m_container->findChild("free" + std::to_string(counter), true);
        ++counter;
        if (!row) continue;
        row->setVisible(true);
        Widget* box = row->findChild("box", true);
        if (handler) {
            if (box) BonusPackWidget::setBonusPack(box, handler->getBonusPack(false), false);
            setText(row, "price", handler->getButtonKey());
            setText(row, "desc", handler->getDescription());
        } else {
            const std::string id = doc.child("id").asString("");
            // Without a commodity manager or an "id" the box is given a null pack, and the rest of
            // the row is still filled.
            if (box) BonusPackWidget::setBonusPack(box, goods && !id.empty() ? goods->getBonusPack(id) : nullptr, false);
            setText(row, "price", "SHOP_BONUS_BTN_" + upper(type));
            setText(row, "desc", "SHOP_BONUS_DESC_" + upper(type));
        }
        if (auto* button = dynamic_cast<KButton*>(row->findChild("btn", true))) {
            button->setDelegate(this);
            m_buttons[button] = index;
        }
        // A handler names its own icon word; other entries use their upper-cased type.
        if (Widget* icon = row->findChild("free_icon", true))
            setPicture(icon, typeIcon(handler ? handler->getTypeName() : upper(type)));
        if (handler && !handler->getImagePath().empty()) {
            ScalingImage* picture = boxPicture(handler->getImagePath());
            // Both views share one cached picture, so it is loaded once and holds one reference.
            for (const char* view : {"small", "big"})
                if (Widget* holder = row->findChild(view, true))
                    if (Widget* image = holder->findChild("img_abox", true)) setPicture(image, picture);
        }
    }
    m_shown = counter;
    if (counter == 0) sendNamedEvent(widgetEvents(), kBonusscrolllistEmpty, 0, 0);
    if (Widget* stub = m_container->findChild("stub_image", true)) stub->setVisible(counter == 0);
    if (m_showButton) m_showButton->setVisible(counter != 0);
    // Hides the rows left over from a longer fill: with two rows used and five in the layout,
    // "free2" to "free4". The loop ends at the first missing name, so rows must be numbered
    // without a gap.
    for (int hidden = counter;; ++hidden) {
        Widget* row = m_container->findChild("free" + std::to_string(hidden), true);
        if (!row) break;
        row->setVisible(false);
    }
    // Comes last, once it is settled which rows show, because the size is taken from the children.
    m_container->fitSizeToChildren(false);
}

std::vector<std::string> BonusScrollList::listedKeys() const {
    std::vector<std::string> keys;
    for (const Entry& entry : m_entries) keys.push_back(entry.key);
    return keys;
}

// The returned image is borrowed and stays valid until clear releases it. A failed load is cached
// as null too, so it is not tried again before the next fill; without an image manager nothing is
// cached.
ScalingImage* BonusScrollList::cachedImage(const std::string& key, const std::string& name, bool fullPath,
                                           const char* fallback) {
    auto found = m_iconCache.find(key);
    if (found != m_iconCache.end()) return found->second.second;
    ImageManager* images = Installed<ImageManager>::get();
    if (!images) return nullptr;
    std::pair<std::string, bool> used{name, fullPath};
    ScalingImage* image = name.empty() ? nullptr : images->getImage(name, false, fullPath);
    if (!image) {
        // The record must name what was really loaded, or clear would release the wrong image.
        used = {fallback, false};
        image = images->getImage(fallback);
    }
    m_iconCache[key] = {used, image};
    return image;
}

// The property overrides the word as the image name. For "FACEBOOK" the property "ICON_FACEBOOK"
// is used when set, else an image named "FACEBOOK", and kTypeIconFallback when that does not load.
ScalingImage* BonusScrollList::typeIcon(const std::string& word) {
    const std::string key = "ICON_" + word;
    return cachedImage(key, hasProperty(key) ? getPropertyOr(key, word) : word, false, kTypeIconFallback);
}

// The prefix keeps these pictures apart from the type icons, which live in the same cache.
ScalingImage* BonusScrollList::boxPicture(const std::string& path) {
    return cachedImage("ICONBOX_" + path, path, true, kBoxPictureFallback);
}

void BonusScrollList::buttonClicked(KButton* button) {
    if (!button) return;
    // The show button has no entry in m_buttons, so it is recognised by name before the lookup. It
    // scrolls only when the container is a ScrollView.
    if (!m_showButtonName.empty() && button->getName() == m_showButtonName) {
        if (auto* scroll = dynamic_cast<ScrollView*>(m_container))
            if (Widget* first = scroll->findChild("free0", false)) scroll->scrollToChild(first);
        return;
    }
    auto found = m_buttons.find(button);
    if (found == m_buttons.end() || found->second >= m_entries.size()) return;
    const Entry& entry = m_entries[found->second];
    const std::string className = entry.doc->child("class").asString("");
    // Joins class and link with an underscore; an entry without a class gives the bare link.
    const std::string click = (className.empty() ? "" : className + "_") + entry.doc->child("uri").asString("");
    // The statistics read a std::string.
    sendNamedEvent(widgetEvents(), kEventInappOfferClick, toEventParam(this), toEventParam(&click));
    // The click may rebuild the rows (a layout switch): the entry is copied first.
    Entry copy{entry.key, std::make_unique<JsonDocument>(entry.doc->rootNode().toString())};
    activateEntry(copy);
    // A switch to the layout shown already may keep the list: the rows follow the new states now.
    fill();
}

// Takes one of three ways: a custom entry is left entirely to its handler, a checked one is only
// marked and its link opened, and the rest are marked taken at once. The caller passes an entry
// that lives outside m_entries, because the layout switch below can empty that vector.
void BonusScrollList::activateEntry(const Entry& entry) {
    JsonDocument& doc = *entry.doc;
    const std::string type = doc.child("type").asString("");
    const std::string action = doc.child("action").asString("");
    const std::string uri = doc.child("uri").asString("");
    const std::string& key = entry.key;
    if (type == "custom") {
        if (std::unique_ptr<BonusHandler> handler = createBonusHandler(doc.child("class").asString(""), hostBonusContext(host()))) {
            handler->init(doc.rootNode());
            handler->activate(key);
        }
        return;
    }
    if (action == "checked") {
        BonusChecker::setCheckState(hostBonusContext(host()), key, 1);
        // The link has to wait until the network is connected; onEvent then does the two steps
        // below. State 1 is already set, so the event needs to bring only the network's name.
        if (networkIndex(uri) >= 0 && !socialIsConnected(uri)) {
            socialConnect(uri, SocialTaskQueue::instance(), {});
            m_waitingConnect = true;
            return;
        }
        openEntryLink(uri, host());
        if (BonusChecker* checker = hostBonusChecker(host())) checker->restoreChecks();
        return;
    }
    const bool timed = action == "timed";
    const bool server = action == "server";
    // Every grant stamps its time; a server entry grants nothing here.
    BonusChecker::setCheckState(hostBonusContext(host()), key, 2, !server);
    openEntryLink(uri, host());
    switchToCurrentLayout(host());
    // The server gives the goods, so no pack is looked up and no box is shown.
    if (server) return;
    const std::string id = doc.child("id").asString("");
    CommodityManager* goods = shopCommodities(host());
    BonusPack* named = goods && !id.empty() ? goods->getBonusPack(id) : nullptr;
    if (!named) {
        ofLogError(kModule) << "setting \"" << key << "\": the pack \"" << id << "\" does not exist; nothing is granted";
        return;
    }
    // Works on a copy, since the pack found belongs to the commodity manager and the default name
    // set below must not stick to it. A pack with its own stat keeps it.
    BonusPack pack(*named);
    if (pack.stat.empty()) pack.stat = timed ? "shop_bonus_timed" : "shop_bonus_onetime";
    if (BonusChecker* checker = hostBonusChecker(host()))
        checker->showBonusBox(nullptr, &pack, "SHOP_BONUS_MESSAGEBOX_" + upper(type), nullptr);
}

// A request to update refills the list in any case. Connection events count only while a press is
// waiting, so a connection made elsewhere in the game opens no link here.
bool BonusScrollList::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == kEventShopBonusUpdateButtons) {
        fill();
        return false;
    }
    if (!m_waitingConnect || !event->param2) return false;
    const std::string network = eventParamAs<const char>(event->param2);
    const int index = networkIndex(network);
    if (event->name == kEventSocialNetConnectionSuccess && index >= 0) {
        m_waitingConnect = false;
        openEntryLink(network, host());
        if (BonusChecker* checker = hostBonusChecker(host())) checker->restoreChecks();
    } else if (event->name == kEventSocialNetConnectionFail && index >= 0) {
        m_waitingConnect = false;
        // The index serves as the dialog id, which tells dialogDidClose which network to try
        // again.
        if (WidgetHost* ui = host())
            ui->showMessageBox(this, index, kConnectErrors[index], "MESSAGEBOX_YES", "MESSAGEBOX_NO");
    }
    return false;
}

// The left button repeats the connection and waits for its event again; any other answer ends the
// attempt. The range check protects the access to kNetworks.
void BonusScrollList::dialogDidClose(Dialog* dialog, int dialogId) {
    if (messageBoxResult(dialog) != kMessageBoxLeft || dialogId < 0 || dialogId > 2) return;
    socialConnect(kNetworks[dialogId], SocialTaskQueue::instance(), {});
    m_waitingConnect = true;
}
