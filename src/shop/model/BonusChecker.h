#pragma once
// The checker of pending bonuses and the one way to show a granted bonus pack. The application's
// shop feature owns the one of the program (made by the shop's load step, then restoreChecks;
// deleted when the application goes) and hands it on: to widgets through their host
// (WidgetHost::service<BonusChecker>), to the handlers in their BonusContext, to the purchases and the
// remote notifications through their hooks. Main thread only: the completions of social requests
// and of the bonus handlers' HTTP requests are posted to the main thread before they reach it.
//
// A bonus entry is a "shop_bonus_<n>" setting (JSON, see BonusScrollList.h) with the companions
// "<key>_state" ("", "check", "completed") and "<key>_last_use" (application clock, seconds). An
// entry taken by the player is "check"; the checker verifies it at the next everyday event (a
// layout change, a reaction, a discovery, a return, a daily bonus, a social connection, a forced
// check), grants its pack and shows it in the reward box (a RewardBox of the box maker).

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "online/social/SocialHandler.h"
#include "shop/model/BonusHandler.h"

class BonusPack;
class CommodityManager;
class IAppInterface;
class JsonDocument;
class KMessageBox;
class MessageBoxFacebookGreeting;
class RewardBox;
class ShopBoxes;
class WidgetHost;

// Where the checker and the shop's widgets queue their boxes: the application's dialog queue
// (Application::fillMessageBox). The shop feature hands one to its checker and to the widgets
// through their host; without one (or without a box maker) the reward box falls back to the
// default message box of the checker's face with the pack as text, and connect boxes are not
// shown.
class RewardBoxQueue {
public:
    virtual ~RewardBoxQueue() = default;
    // Fills the box (one caption: the middle button) and queues it. delegate may be null. The box
    // stays the caller's; it must outlive its request or be deleted (which forgets it).
    virtual void queueBox(KMessageBox& box, DialogDelegate* delegate, int dialogId, const std::string& caption1,
                          const std::string& caption2) = 0;
    // A free box of the layout from the application's pool, in use from now on (the pool owns it;
    // it comes back when it has disappeared); null without a pool.
    virtual KMessageBox* takeBox(const std::string& /*layoutPath*/) { return nullptr; }
    // The host of the tree that shows the boxes, which a box borrows while it is filled before it
    // is queued; null: the defaults of ui/WidgetHost.h.
    virtual WidgetHost* boxHost() { return nullptr; }
};

// The host's queue (WidgetHost::service<RewardBoxQueue>); null without a host or a queue.
RewardBoxQueue* hostRewardBoxes(WidgetHost* host);
// The host's checker; null without a host or before the shop made it.
BonusChecker* hostBonusChecker(WidgetHost* host);
// The handlers' context of a widget tree: the host's install offers, checker, settings, clock and
// goods at each use. The host (null for none) must outlive the handlers made with the context.
BonusContext hostBonusContext(WidgetHost* host);

// The social layer as the checker reaches it; the defaults use socialIsConnected and socialRun on
// the program's SocialTaskQueue. A callback may come on any thread.
struct BonusSocial {
    std::function<bool(const std::string& network)> isConnected;
    std::function<void(const ShareData& request, SocialCallback callback)> run;
};

class BonusChecker : public EventListener, public DialogDelegate {
public:
    // Seconds: a timed entry returns no sooner than this after its reward, whatever its "timeout".
    static constexpr std::int64_t kMinTimeout = 60;
    static constexpr std::uint32_t kConnectRewardPause = 604800;  // 7 days after a logout
    static constexpr std::uint32_t kDailyBonusStep = 72000;       // 20 hours
    static constexpr int kDailyBonusDays = 5;

    // Subscribes to nothing yet: restoreChecks does.
    BonusChecker();
    ~BonusChecker() override;
    BonusChecker(const BonusChecker&) = delete;
    BonusChecker& operator=(const BonusChecker&) = delete;

    // Arms the checks of every entry in "check" (a running social check stays running) and
    // subscribes to the seven events again.
    void restoreChecks();
    int restoreCount() const { return m_restores; }

    // state 0: "" and "_last_use" 0; 1: "check"; 2: "completed" and, with stamp, "_last_use" = the
    // context's clock, in the context's settings. Other states write nothing. Static: handlers and
    // the list call it while no checker may exist.
    static void setCheckState(const BonusContext& context, const std::string& key, int state, bool stamp = false);

    // Shows a granted pack in the reward box and, when the pack asks for it (needApply), grants
    // it now, whether or not the player ever sees the box. boughtPack: a pack the player paid for
    // (granted as bought, with pack's items merged into it); pack: a free pack. Either may be null;
    // with both null the box shows the message alone. messageKey: the text key of the box's
    // message. delegate (may be null) hears the box open and close. Both packs are copied.
    // When the reported pack (pack, else boughtPack) gives mana, "STAT_MANA_REWARD_RECEIVED"
    // carries its JSON.
    void showBonusBox(const BonusPack* boughtPack, const BonusPack* pack, const std::string& messageKey,
                      DialogDelegate* delegate);
    int shownBoxes() const { return m_shownBoxes; }

    bool onEvent(Event* event) override;  // always false
    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;

    // Main thread. result 0 with the sixth text "true": verified.
    void onSocialCheckDone(const ShareData& request, std::int32_t result);
    // Main thread. 0 grants, above 0 waits, below 0 refuses; the handler is deleted afterwards.
    void onHandlerCheckDone(const std::string& key, std::int32_t result, const std::string& message,
                            BonusHandler* handler);

    // Where the reward and connect boxes go; null: the fallback box, no connect boxes. Not owned;
    // outlives the checker or is set to null first.
    void setRewardBoxes(RewardBoxQueue* boxes) { m_rewardBoxes = boxes; }
    // What makes the reward boxes (the screens'); null: the fallback box, as without a queue. Not
    // owned; outlives the checker or is set to null first.
    void setBoxMaker(ShopBoxes* maker) { m_boxMaker = maker; }
    // What the handlers of the checks are handed as they are made (its checker is always this
    // one); the checker reads its settings, clock and goods too.
    void setBonusContext(BonusContext context) { m_bonusContext = std::move(context); }
    // The interface the fallback box and the layout names come from; null: no fallback box, no
    // connect box on a layout change. Not owned.
    void setFace(IAppInterface* face) { m_face = face; }

    // --- For tests and the screens ---
    void setSocial(BonusSocial social) { m_social = std::move(social); }
    // The opened-element count of the main package (the shop hands its game flow's); unset: 0.
    void setOpenedCount(std::function<std::uint32_t()> count) { m_openedCount = std::move(count); }
    std::size_t pendingHandlerCount() const { return m_handlers.size(); }
    std::size_t checkCount() const { return m_checks.size(); }
    bool hasCheck(const std::string& key) const { return m_checks.count(key) != 0; }
    // 0 armed, 1 running; -1 without such a check.
    int runState(const std::string& key) const;
    std::size_t boxCount() const { return m_boxes.size(); }
    RewardBox* lastBox() const { return m_lastBox; }
    MessageBoxFacebookGreeting* facebookConnectBox() const { return m_facebookConnectBox.get(); }
    MessageBoxFacebookGreeting* googlePlusConnectBox() const { return m_googlePlusConnectBox.get(); }
    // The two once-per-run flags of the connect boxes, cleared for a test.
    static void resetConnectBoxFlags();
    bool isFacebookRewardOffered() const;
    bool isGooglePlusRewardOffered() const;
    void advanceDailyBonus();

private:
    struct BonusCheck {
        std::unique_ptr<JsonDocument> description;
        std::uint32_t armTime = 0;
        std::uint32_t runState = 0;
    };
    struct ShownBox {
        std::unique_ptr<RewardBox> box;
        DialogDelegateRef delegate;
        bool closed = false;
    };

    void loadPendingChecks();
    void armCheck(const std::string& key, const std::string& value);
    bool runCheck(const std::string& key, BonusCheck& check);
    void grantCheck(const std::string& key, BonusHandler* handler);
    void updateSubscription();
    void onLayoutChanged(const Event& event);
    void onConnected(const std::string& network);
    void showConnectBox(bool facebook, std::uint32_t opened);
    void deleteClosedBoxes();
    void showFallbackBox(const BonusPack* shown, bool bought, const std::string& messageKey, DialogDelegate* delegate);

    std::uint32_t m_lastArmTime = 0;
    std::map<std::string, BonusCheck> m_checks;
    std::vector<std::string> m_dropList;
    std::map<const Dialog*, ShownBox> m_boxes;
    RewardBox* m_lastBox = nullptr;  // not owned; the newest box of m_boxes
    std::unique_ptr<MessageBoxFacebookGreeting> m_facebookConnectBox;
    std::unique_ptr<MessageBoxFacebookGreeting> m_googlePlusConnectBox;
    // Handlers whose check is out; deleted when it calls back.
    std::map<BonusHandler*, std::unique_ptr<BonusHandler>> m_handlers;
    std::vector<std::unique_ptr<BonusHandler>> m_finishedHandlers;  // called back; deleted at the next safe point
    std::function<std::uint32_t()> m_openedCount;
    std::shared_ptr<BonusChecker*> m_alive = std::make_shared<BonusChecker*>(this);  // for posted work
    BonusSocial m_social;
    RewardBoxQueue* m_rewardBoxes = nullptr;  // not owned
    ShopBoxes* m_boxMaker = nullptr;          // not owned
    BonusContext m_bonusContext;
    IAppInterface* m_face = nullptr;  // not owned
    int m_restores = 0;
    int m_shownBoxes = 0;
};

// The box's pack: a copy of boughtPack with pack's items merged in (an item of a good already
// there adds its amount), or a copy of pack; bought tells which. Null when both are null.
std::unique_ptr<BonusPack> mergeBonusPacks(const BonusPack* boughtPack, const BonusPack* pack, bool& bought);
// The text of the box for a program without the dialog queue: the pack's header and a line break
// (free packs with a header only), the message key's text, then one line per item that shows its
// amount ("?" for an unknown amount).
std::string bonusBoxText(const BonusPack& pack, bool bought, const std::string& messageKey);
// Lower-case store name of the installed device holds "steam".
bool isSteamStore();
