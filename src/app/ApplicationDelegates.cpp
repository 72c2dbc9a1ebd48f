// The application's answers to its own message boxes, to the server's settings and start replies,
// to the purchase event; the message-box
// filling the commands and the rest of the program use. Main thread only.

#include <memory>
#include <string>

#include "app/Application.h"
#include "shop/model/InAppManager.h"
#include "app/MessageBoxFrameProgress.h"
#include "app/PromoFeature.h"
#include "core/Base64.h"
#include "core/ConfigKeys.h"
#include "core/EventNames.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/RemoteConfig.h"
#include "core/KEvent.h"
#include "core/Localization.h"
#include "core/StringUtils.h"
#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "kit/ofLog.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/MessageBoxPentagram.h"
#include "ui/EditWidget.h"
#include "ui/KMessageBox.h"
#include "ui/Layout.h"

namespace {
// Carries replies from boxes, the server, the shop and the keyboard to the parts that act on them.
// A box is filled, queued with a delegate and an id, and its answer comes back through
// dialogDidClose, where the id picks the action. confirmExit and the two dialog callbacks share
// m_exitBoxShown, which keeps a second exit question from being queued. A received configuration
// is merged and saved first and then drives the PIN reset, the bonus packs and the update event.
// Managers, device and configuration may be absent, so they are tested before use.
constexpr char kExitTextPrefix[] = "MESSAGEBOX_EXIT_GAME";
}  // namespace

KMessageBox* Application::fillMessageBox(KMessageBox* box, const std::string& textKey, DialogDelegate* delegate,
                                         int dialogId, const std::string& caption1, const std::string& caption2) {
    // A null box passes straight through as null, so a caller can hand over the result of a failed
    // lookup and test only what comes back.
    if (!box) return nullptr;
    // A box made outside the pool still needs the application to find its texts and layouts.
    if (!box->host()) box->setHost(this);
    box->fill(textKey, caption1, caption2);
    // Queued only after fill, so the box already has its text and captions when the queue takes
    // it.
    m_dialogs.enqueue(box, this, delegate, dialogId);
    return box;
}

MessageBoxFrameProgress* Application::getFrameProgressBox(const std::string& feature) {
    KMessageBox* box = m_messageBoxes.getBox(MessageBoxFrameProgress::kPoolKey,
                                             [&] { return std::make_unique<MessageBoxFrameProgress>(feature); });
    auto* progress = static_cast<MessageBoxFrameProgress*>(box);
    // Set again after the lookup because the pool may hand back a box that was made earlier for
    // another feature.
    progress->setFeature(feature);
    return progress;
}

MessageBoxPentagram* Application::getPentagramBox() {
    KMessageBox* box = m_messageBoxes.getBox(MessageBoxPentagram::kPoolKey,
                                             [] { return std::make_unique<MessageBoxPentagram>(); });
    // The cast is unchecked: it holds only while nothing but a MessageBoxPentagram is stored under
    // this pool key.
    return static_cast<MessageBoxPentagram*>(box);
}

void Application::confirmExit() {
    Device* device = getDevice();
    // A device with its own exit dialogue takes over completely; no box is queued and
    // m_exitBoxShown stays as it was.
    if (device && device->hasNativeExit()) {
        device->nativeExit();
        return;
    }
    if (m_exitBoxShown) return;
    Localization* localization = mainLocalization();
    // The question is drawn at random from the texts whose keys start with the prefix. Without a
    // localization or a matching key, the prefix itself serves as the key.
    std::string key = localization ? localization->randomKeyWithPrefix(kExitTextPrefix) : std::string();
    if (key.empty()) key = kExitTextPrefix;
    // The application is its own delegate here, so the answer arrives in dialogDidClose under
    // kDialogExit, with "yes" as the left button.
    showMessageBox(this, kDialogExit, key, "MESSAGEBOX_YES", "MESSAGEBOX_NO");
    // Set at once and not only in dialogDidShow, since the box may still be waiting in the queue
    // when the next exit request comes.
    m_exitBoxShown = true;
}

void Application::dialogDidShow(Dialog* /*dialog*/, int dialogId) {
    if (dialogId == kDialogExit) m_exitBoxShown = true;
}

void Application::dialogDidClose(Dialog* dialog, int dialogId) {
    if (!isMessageBox(dialog)) return;
    const int result = messageBoxResult(dialog);
    switch (dialogId) {
        case kDialogRestoreInapps:
            if (InAppManager* inApps = service<InAppManager>(); result == kMessageBoxLeft && inApps) inApps->restorePurchases();
            break;
        case kDialogExit:
            if (result == kMessageBoxLeft)
                if (Device* device = getDevice()) device->exitApplication();
            // Cleared whatever the answer was; otherwise a player who said no could never be asked
            // again.
            m_exitBoxShown = false;
            break;
        case kDialogRate:
            // Either button leads to rating, unlike the cases above, which want the left one; only
            // a box closed without a choice does nothing.
            if (result != kMessageBoxClosed)
                if (Device* device = getDevice()) device->rateGame();
            break;
        default:
            break;
    }
}

void Application::configReceived(const std::string& text) {
    if (!m_config) return;
    mergeRemoteConfig(text, *m_config);  // only the keys a remote configuration may set
    m_config->save();
    // Must follow the merge, because it compares the server's reset number that the merge may just
    // have raised.
    applyPinReset();
    // Networking hands its answers over on the main thread, so no pack in use goes under a caller.
    if (CommodityManager* goods = service<CommodityManager>()) goods->loadConfigBonusPacks(*m_config);
    // Sent last, so listeners read a configuration that is merged, saved and already through the
    // PIN reset.
    sendNamedEvent(kEventConfigFileUpdate, toEventParam(this), 0);
}

void Application::applyPinReset() {
    if (!m_config) return;
    const std::uint32_t server = m_config->getUInt(cfg::kServerPincodeReset);
    // The reset number works as a counter, so one raise acts once. With server 3 and local 2 the
    // code is dropped and local becomes 3; the next reply with 3 stops here.
    if (server <= m_config->getUInt(cfg::kLocalPincodeReset)) return;
    m_config->setLong(cfg::kOptionsPinCode, -1);
    m_config->setUInt(cfg::kLocalPincodeReset, server);
    // No code is left to enter on the PIN screen, so a lock still on could never be switched off:
    // it goes with its code, as the start-up does with a lock that has none.
    const bool locked = parseBool(m_config->getString(cfg::kOptionsKidsSafe));
    if (locked) m_config->setBool(cfg::kOptionsKidsSafe, false);
    m_config->save();
    if (locked) {
        m_gameFlow.applyKidsSafe();
        bool kidsSafe = false;
        // The event carries the address of a local variable, so a listener must read the value
        // during the call and not keep the pointer.
        sendNamedEvent(kEventKidsModeChange, toEventParam(this), toEventParam(&kidsSafe));
    }
}

void Application::startGameReceived(const std::string& text) {
    if (auto* promo = feature<PromoFeature>()) promo->takeStartReply(text);
}

std::string Application::getPath(const std::string& name) {
    if (name == "game_file") return getDataPath("data/zibble_sky.xml");
    if (name == "element_images_file") {
        const std::string folder = m_images ? m_images->resolveImage(0).folder : std::string();
        return getDataPath(folder + "/elements/elements.xml");
    }
    return {};
}

// Reports a purchase from the event's JSON. It returns false on every path, also after a report,
// so the result says nothing about whether the purchase was handled.
bool Application::onEvent(Event* event) {
    if (!event || event->name != kEventInappBuy) return false;
    auto* kevent = dynamic_cast<KEvent*>(event);
    JsonDocument* json = kevent ? kevent->document() : nullptr;
    if (!json || !json->root()) return false;
    const std::string product = json->rootNode().child("id").getString();
    // Marked before the product lookup, so the starter kit counts as bought even when no price
    // record or device is found.
    if (product == "inappStarterKit" && m_config) markStarterKitBought(*m_config);
    InAppManager* inApps = service<InAppManager>();
    // Stays null for an empty id, a missing manager or an unknown product, and then nothing is
    // reported.
    InAppPriceInfo* record = !product.empty() && inApps ? inApps->findProduct(product) : nullptr;
    Device* device = getDevice();
    if (record && device) {
        const std::string receipt = base64Decode(json->rootNode().child("ticket").getString());
        device->reportPurchase(*record, record->priceText, priceNumberValue(record->priceText), receipt);
    }
    return false;
}

void Application::keyPressed(int key) {
    // Widgets under the root take the keys ahead of the layout, which gets them only while the
    // root has no children.
    if (!m_rootWidget.getChildren().empty()) {
        m_rootWidget.keyPressed(key);
        return;
    }
    if (Layout* layout = inputLayout()) layout->keyPressed(key);
}

void Application::keyReleased(int key) {
    if (!m_rootWidget.getChildren().empty()) {
        m_rootWidget.keyReleased(key);
        return;
    }
    if (Layout* layout = inputLayout()) layout->keyReleased(key);
}

namespace {

// Searches depth first and returns the first focused field. A hidden widget ends the search of its
// whole branch, so a focused field inside a hidden panel is not found. Null is accepted, which
// lets focusedTextField pass inputLayout() unchecked.
EditWidget* findFocusedField(Widget* widget) {
    if (!widget || !widget->isVisible()) return nullptr;
    if (auto* field = dynamic_cast<EditWidget*>(widget); field && field->isFocused()) return field;
    for (Widget* child : widget->getChildren())
        if (EditWidget* field = findFocusedField(child)) return field;
    return nullptr;
}

}  // namespace

EditWidget* Application::focusedTextField() {
    // Same precedence as in keyPressed, so the field found belongs to the tree that receives the
    // keys.
    if (!m_rootWidget.getChildren().empty()) return findFocusedField(&m_rootWidget);
    return findFocusedField(inputLayout());
}

void Application::consumeFirstShowPlanet(const std::string& gameName) {
    Game* game = m_gameFlow.findGame(gameName);
    LogicEpisode* episode = game ? game->getEpisode() : nullptr;
    // Without the game, its episode or the property, the board is left untouched, including a
    // message already on it.
    if (!episode || !episode->hasProperty("firstShowPlanet")) return;
    // Exactly one message for the planet screen, however often the game was queued.
    m_board.clearMessages("firstShowPlanet");
    m_board.addMessage("firstShowPlanet", "1");
}

void Application::openNamedLink(const std::string& name) {
    Localization* localization = mainLocalization();
    const std::string link = localization ? localization->lookupName(name) : std::string();
    Device* device = getDevice();
    // An unknown name gives an empty link; then neither the link is opened nor the click event
    // sent.
    if (link.empty() || !device) return;
    device->openLink(link);
    sendNamedEvent(kEventWikipediaClick, 0, toEventParam(&link));
}
