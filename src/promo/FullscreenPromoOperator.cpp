/*
 * Rotates the fullscreen promotions and shows them one at a time in a message box. A reload builds
 * entries from the manager's records and takes their order from the playlist file, or sorts them
 * anew when that file no longer fits. The return event asks shouldShowAfterReaction, may call
 * showPromo, and then counts down. showPromo picks the current entry, starts its video and queues
 * the box; dialogDidShow fills the box, and dialogDidClose opens the link, moves the entry to the
 * back and saves the order. m_current ties these steps together, and each queued box holds the
 * manager's data until it closes.
 */
#include "promo/FullscreenPromoOperator.h"

#include <tinyxml.h>

#include <algorithm>

#include "GameFlow/GameFlow.h"
#include "core/Config.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/IAppInterface.h"
#include "core/JsonNode.h"
#include "kit/ofxXmlSettings.h"
#include "game/Game.h"
#include "ui/Dialog.h"
#include "ui/KImage.h"
#include "ui/KMessageBox.h"
#include "ui/Label.h"
#include "ui/WaitScreen.h"

namespace {

// Used when the unlockedGame hook is unset. No flow, an unknown game and a locked game all give
// "", which shouldShowAfterReaction takes as no game.
std::string unlockedCurrentGame(GameFlow* flow) {
    if (!flow) return {};
    Game* game = flow->findGame(flow->getCurrentGameName());
    return game && game->isUnlocked() ? flow->getCurrentGameName() : std::string();
}

// A missing or unreadable number becomes -1, which isPlaylistValid then compares like any other
// value.
int intAttribute(const TiXmlElement& e, const char* name) {
    int value = -1;
    return e.QueryIntAttribute(name, &value) == TIXML_SUCCESS ? value : -1;
}

}  // namespace

FullscreenPromoOperator::FullscreenPromoOperator(PromoManager& manager, Hooks hooks)
    : PromoOperator(manager), m_hooks(std::move(hooks)) {
    // Called in the constructor, this runs this class's own reload. The entries are in place
    // before the listener is added, so the first event finds them.
    reload();
    EventManager::instance().addListener(kEventReturnToGameFromReaction, this);
}

FullscreenPromoOperator::~FullscreenPromoOperator() = default;

// The fallback has empty hooks: without settings no promotion follows a reaction, and without a
// face showPromo queues no box. It is built on the first call that finds nothing installed.
FullscreenPromoOperator& FullscreenPromoOperator::instance() {
    if (auto* installed = Installed<FullscreenPromoOperator>::get()) return *installed;
    static FullscreenPromoOperator op(PromoManager::instance(), Hooks{});
    return op;
}

Config* FullscreenPromoOperator::settings() const {
    return m_hooks.settings ? m_hooks.settings() : nullptr;
}

// Background and logo must both be in the cache, because the box is built from them. The video is
// optional; showPromo checks its file separately.
bool FullscreenPromoOperator::isReady(const FullscreenPromoEntry& entry) const {
    Device* device = getDevice();
    return entry.background && entry.logo && device &&
           device->cacheFileExists(manager().cachePath(entry.background->localName)) &&
           device->cacheFileExists(manager().cachePath(entry.logo->localName));
}

void FullscreenPromoOperator::readPromos() {
    for (PromoRecord* record : manager().getPromos("fullscreen")) {
        // Each entry has its own allocation, so m_current stays valid while the vector is sorted
        // or rotated. The record and file pointers inside it belong to the manager's data and last
        // no longer than that data.
        auto entry = std::make_unique<FullscreenPromoEntry>();
        entry->record = record;
        readPromo(*record, entry->verticalPriority, entry->horizontalPriority,
                  [&](const PromoItem& item, const JsonNode& node) {
                      // Items of other types or names are passed over, so a promotion may lack any
                      // part; isReady later keeps those without a background or logo from being
                      // picked.
                      if (item.type == "file") {
                          if (item.name == "fullscreen_promo_video") entry->video = findPromoFile(*record, node);
                          if (item.name == "fullscreen_promo_background_image")
                              entry->background = findPromoFile(*record, node);
                          if (item.name == "fullscreen_promo_logo_image") entry->logo = findPromoFile(*record, node);
                      } else if (item.type == "url" && item.name == "promo_link") {
                          readPromoLink(node, entry->link, entry->target);
                      } else if (item.type == "text" && item.name == "body") {
                          entry->body = node.child("text").asString("");
                      }
                  });
        m_entries.push_back(std::move(entry));
    }
}

void FullscreenPromoOperator::reload() {
    // Cleared before the entries, since it points at one of them.
    m_current = nullptr;
    m_entries.clear();
    readPromos();
    if (isPlaylistValid()) {
        restorePlaylistOrder();
        return;
    }
    orderPromoEntries(m_entries);
    // The last entry's id marks the end of a round; pickPromo sorts again when it reaches that
    // entry.
    if (!m_entries.empty()) m_lastId = m_entries.back()->record->id;
    writePlaylist();
}

// Checks whether the stored order still fits the loaded entries. Entries that the file does not
// name do not make it invalid, but a file that matches no entry at all does.
bool FullscreenPromoOperator::isPlaylistValid() const {
    Device* device = getDevice();
    std::string text;
    if (!device || !device->readCacheFile(manager().cachePath(kPlaylistFile), text)) return false;
    TiXmlDocument doc;
    ofxParseXmlText(doc, text);
    const TiXmlElement* root = doc.Error() ? nullptr : doc.RootElement();
    if (!root || std::string(root->Value()) != "FullscreenPromoPlaylist") return false;
    bool matched = false;
    for (const TiXmlElement* item = root->FirstChildElement("PromoItem"); item; item = item->NextSiblingElement("PromoItem")) {
        const int id = intAttribute(*item, "id");
        auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e->record->id == id; });
        if (found == m_entries.end()) {
            // An unknown id is tolerated once an earlier item has matched. With entries 5 and 7, a
            // file listing 5, 9, 7 is valid, while one listing 9, 5 is not.
            if (!matched) return false;
            continue;
        }
        // Changed priorities call for a new sort, so the stored order is given up.
        if ((*found)->verticalPriority != intAttribute(*item, "verticalPriority") ||
            (*found)->horizontalPriority != intAttribute(*item, "horizontalPriority"))
            return false;
        matched = true;
    }
    return matched;
}

void FullscreenPromoOperator::restorePlaylistOrder() {
    Device* device = getDevice();
    std::string text;
    if (!device || !device->readCacheFile(manager().cachePath(kPlaylistFile), text)) return;
    TiXmlDocument doc;
    ofxParseXmlText(doc, text);
    const TiXmlElement* root = doc.Error() ? nullptr : doc.RootElement();
    if (!root) return;
    std::vector<std::unique_ptr<FullscreenPromoEntry>> ordered;
    for (const TiXmlElement* item = root->FirstChildElement("PromoItem"); item; item = item->NextSiblingElement("PromoItem")) {
        const int id = intAttribute(*item, "id");
        for (auto& e : m_entries)
            if (e && e->record->id == id) ordered.push_back(std::move(e));
        // Moving an entry out leaves a null pointer in its slot. The nulls are removed after the
        // inner loop, because erasing inside it would invalidate the iteration. An id listed twice
        // finds nothing the second time.
        std::erase(m_entries, nullptr);
    }
    if (ordered.empty()) return;
    // Entries the playlist does not name drop out of the rotation until it is found invalid.
    m_entries = std::move(ordered);
}

void FullscreenPromoOperator::writePlaylist() const {
    Device* device = getDevice();
    if (!device) return;
    TiXmlDocument doc;
    auto* root = new TiXmlElement("FullscreenPromoPlaylist");
    // The document takes ownership of linked nodes, here and for the items below, so nothing is
    // deleted by hand.
    doc.LinkEndChild(root);
    for (const auto& e : m_entries) {
        if (!e->record) continue;
        auto* item = new TiXmlElement("PromoItem");
        item->SetAttribute("id", e->record->id);
        // The priorities are stored for isPlaylistValid, which compares them with the entries
        // after a later reload.
        item->SetAttribute("verticalPriority", e->verticalPriority);
        item->SetAttribute("horizontalPriority", e->horizontalPriority);
        root->LinkEndChild(item);
    }
    TiXmlPrinter printer;
    printer.SetIndent("\t");
    doc.Accept(&printer);
    // A start with nothing new (no promotions, or the same order) leaves the file as it is.
    const std::string path = manager().cachePath(kPlaylistFile);
    std::string stored;
    if (device->readCacheFile(path, stored) && stored == printer.CStr()) return;
    device->createFolder(manager().cachePath(""));
    device->writeCacheFile(path, printer.CStr());
}

FullscreenPromoEntry* FullscreenPromoOperator::pickPromo() {
    // A picked entry stays current until finishPromo or reload clears it, so repeated calls return
    // the same one.
    if (m_current) return m_current;
    for (const auto& e : m_entries) {
        if (!isReady(*e)) continue;
        m_current = e.get();
        // The round has reached its last entry, so the next round is sorted now and its end
        // marked. The sort changes the vector this loop walks over, which is why the loop must be
        // left straight afterwards.
        if (m_current->record->id == m_lastId) {
            orderPromoEntries(m_entries);
            if (!m_entries.empty()) m_lastId = m_entries.back()->record->id;
        }
        break;
    }
    return m_current;
}

// With A, B, C and A current, the order becomes B, C, A. This is what makes the next pickPromo
// start with another entry and what carries the rotation over a restart.
void FullscreenPromoOperator::finishPromo() {
    if (!m_entries.empty() && m_current) {
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.get() == m_current; });
        if (it != m_entries.end()) {
            // Ownership is taken out of the slot first; erasing a slot that still owned the entry
            // would destroy it.
            std::unique_ptr<FullscreenPromoEntry> moved = std::move(*it);
            m_entries.erase(it);
            m_entries.push_back(std::move(moved));
        }
    }
    m_current = nullptr;
    writePlaylist();
}

void FullscreenPromoOperator::stat(const char* name) {
    // Sends nothing without a current entry, so statistics have to be sent before finishPromo.
    if (m_current) manager().sendPromoStat(name, m_current->link, &m_current->target);
}

void FullscreenPromoOperator::showPromo() {
    ++m_showRequests;
    if (!pickPromo()) return;
    // Restarted once an entry is found. When none is ready the countdown stays at 0, and the next
    // return in the same mode tries again.
    if (Config* config = settings()) config->setUInt(kCountdownKey, config->getUInt(kIntervalKey));
    stat("promo_2_0_fullscreen_promo_shown");
    Device* device = getDevice();
    if (device && m_current->video) {
        std::string video = manager().cachePath(m_current->video->localName);
        if (device->cacheFileExists(video)) device->playVideoAd(video, this, 0);
    }
    IAppInterface* ui = m_hooks.face;
    // Leaves before the data hold is taken: with no box there would be no close to release it.
    if (!ui) return;
    // Covers the wait until the box appears (the queue may hold other boxes first).
    showWaitScreen();
    // Held from here to the close: data applied before the box appears would take current away.
    manager().addDataUser();
    // Counted before the box is queued, so that a close arriving during the call below already
    // finds its hold counted.
    ++m_openBoxes;
    ++m_boxesQueued;
    ui->showLayoutMessageBox(kLayout, this, 0, kDefaultText, kOpenCaption, "");
}

// Each hook is checked on its own, so set both or neither; with just one, the wait would be shown
// on one screen and ended on the other.
void FullscreenPromoOperator::showWaitScreen() {
    if (m_hooks.showWaitScreen) m_hooks.showWaitScreen();
    else showWaitAgain();
}

void FullscreenPromoOperator::hideWaitScreen() {
    if (m_hooks.hideWaitScreen) m_hooks.hideWaitScreen();
    else endWait();
}

void FullscreenPromoOperator::dialogDidShow(Dialog* dialog, int /*dialogId*/) {
    // Comes before the early return, so the wait ends even when there is nothing to fill in.
    hideWaitScreen();
    if (!dialog || !m_current) return;
    auto picture = [&](const char* child, const PromoFile* file, PromoPicture& held) {
        auto* image = dynamic_cast<KImage*>(dialog->findChild(child, true));
        if (!image || !file) return;
        // The widget gets a plain pointer while m_background or m_logo keeps the picture, so these
        // members must not be emptied while a box still shows it.
        if (ScalingImage* loaded = held.set(manager().cachePath(file->localName))) image->setImage(loaded);
    };
    picture("promo_background_image", m_current->background, m_background);
    picture("promo_logo_image", m_current->logo, m_logo);
    // A promotion without a body leaves the box with kDefaultText.
    if (m_current->body.empty()) return;
    if (auto* box = dynamic_cast<KMessageBox*>(dialog)) {
        // The box sets its message label from its texts at each arrangement.
        box->setButtonText(KMessageBox::kTextMessage, m_current->body);
        box->setNeedsArrange();
    } else if (auto* message = dynamic_cast<Label*>(dialog->findChild("message", true))) {
        message->setText(false, m_current->body);
    }
}

void FullscreenPromoOperator::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    hideWaitScreen();
    // The middle button is the one that opens the link; any other result just closes the box. Both
    // the statistic and the link need m_current, so this precedes finishPromo.
    if (messageBoxResult(dialog) == kMessageBoxMiddle && m_current) {
        stat("promo_2_0_fullscreen_promo_click");
        openPromoLink(m_current->link);
    }
    // The pooled box keeps its pictures' widgets; ours go with the close.
    if (auto* background = dynamic_cast<KImage*>(dialog ? dialog->findChild("promo_background_image", true) : nullptr))
        background->setImage(nullptr);
    if (auto* logo = dynamic_cast<KImage*>(dialog ? dialog->findChild("promo_logo_image", true) : nullptr)) logo->setImage(nullptr);
    finishPromo();
    if (m_openBoxes > 0) {
        --m_openBoxes;
        // Open boxes share the two pictures, so they go with the last one. With two boxes, the
        // first close takes the count from 2 to 1 and keeps them; the second reaches 0 and empties
        // them, after the widgets have let go.
        if (m_openBoxes == 0) {
            m_background.set("");
            m_logo.set("");
        }
        // Released last: new data may replace the entries from here on, and nothing in this method
        // needs them any more.
        manager().removeDataUser();
    }
}

void FullscreenPromoOperator::videoPlaybackStarted() { stat("promo_2_0_fullscreen_promo_video_started"); }

void FullscreenPromoOperator::videoPlaybackFinished(bool closedByUser) {
    // A video the user closed early does not count as watched.
    if (!closedByUser) stat("promo_2_0_fullscreen_promo_video_watched");
}

bool FullscreenPromoOperator::onEvent(Event* event) {
    if (!event || event->name != kEventReturnToGameFromReaction) return false;
    if (shouldShowAfterReaction()) showPromo();
    // Runs after the show as well. With an interval of 3, showing sets the count to 3 and this
    // makes it 2; the next two returns bring it to 1 and 0, and the one after shows again, which
    // is every third return.
    countDown();
    return false;
}

// More than a question: it stores the game mode and may restart the countdown, so call it once per
// return.
bool FullscreenPromoOperator::shouldShowAfterReaction() {
    Config* config = settings();
    if (!config) return false;
    const std::uint32_t interval = config->getUInt(kIntervalKey);
    // An interval of 0 turns these promotions off and leaves the stored mode untouched.
    if (interval == 0) return false;
    const std::string game = m_hooks.unlockedGame ? m_hooks.unlockedGame() : unlockedCurrentGame(m_hooks.gameFlow);
    if (game.empty()) return false;
    const std::string last = config->getString(kModeKey);
    config->setString(kModeKey, game);
    if (last == game) return config->getUInt(kCountdownKey) == 0;
    // A change of mode starts a full interval, so the first return in the new mode shows nothing.
    resetCountdown();
    return false;
}

void FullscreenPromoOperator::countDown() {
    Config* config = settings();
    if (!config) return;
    const std::uint32_t interval = config->getUInt(kIntervalKey);
    // Limits a count saved under a longer interval: a stored 10 with an interval of 3 becomes 3,
    // then 2.
    std::uint32_t count = std::min(config->getUInt(kCountdownKey), interval);
    // The count is unsigned, so taking 1 from 0 would wrap to a huge number and hold promotions
    // back.
    count = count > 0 ? count - 1 : 0;
    config->setUInt(kCountdownKey, count);
}

void FullscreenPromoOperator::resetCountdown() {
    if (Config* config = settings()) config->setUInt(kCountdownKey, config->getUInt(kIntervalKey));
}
