/*
 * Shows the achievements with their pictures and handles the two boxes opened from this screen.
 * Appearing fills the entries from the manager, and a click remembers the achievement's id and
 * asks for its box, which is dressed once it shows and evaluated once it closes. Sharing starts
 * from that closing step, as does a confirmed reset, which fills the list again. Pictures are
 * taken from the image manager by path and given back by the same path: those of the entries are
 * held in a map until the screen disappears, that of the box until the box closes.
 */
#include "progress/AchievementsLayout.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Command.h"
#include "core/Device.h"
#include "core/Localization.h"
#include "core/SafeFormat.h"
#include "core/SharedConstants.h"
#include "core/IAppInterface.h"
#include "online/social/ShareData.h"
#include "online/social/ShareLinks.h"
#include "online/social/ShareTexts.h"
#include "online/social/SocialNetworks.h"
#include "online/social/SocialTaskQueue.h"
#include "progress/AchievementsMng.h"
#include "progress/SocialCheck.h"
#include "render/ImageManager.h"
#include "ui/KImage.h"
#include "ui/KMessageBox.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

constexpr char kGameCenterAppeared[] = "game_center_appeared";

ImageManager* images() { return Installed<ImageManager>::get(); }

// The host's achievements; null without a host or before the load made them.
AchievementsMng* achievements(WidgetHost* host) {
    return widgetService<AchievementsMng>(host);
}

// "2x/" after the last "/" of the path (at its start without one).
std::string doubleSizePath(const std::string& path) {
    // For "gui/cup.png" the slash is at 3, so the cut is at 4 and the result is "gui/2x/cup.png";
    // "cup.png" gives "2x/cup.png".
    const size_t slash = path.rfind('/');
    const size_t at = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, at) + "2x/" + path.substr(at);
}

void sendCommand(WidgetHost* host, const std::string& handler, const std::string& name) {
    ::widgetCommands(host).dispatch(Command(name, {}, handler));
}

}  // namespace

// Covers a screen destroyed while it still holds pictures. After didDisappear the map is empty, so
// nothing is released twice.
AchievementsLayout::~AchievementsLayout() {
    releasePictures();
}

void AchievementsLayout::willAppear() {
    Layout::willAppear();
    m_progressLabel = dynamic_cast<Label*>(findChild("achi_percent", true));
    // The label's own colour is kept so that fillList can write it into the earned count; white
    // with full alpha stands in when the layout has no such label.
    m_progressColour = m_progressLabel ? m_progressLabel->getTextColor() : 0xFFFFFFFFu;
    m_progressKey = kProgressKey;
    m_pictures.clear();  // released when the screen last disappeared
    fillList();
    widgetEvents().addListener(kGameCenterAppeared, this);
}

void AchievementsLayout::didDisappear() {
    widgetEvents().removeListenerFromAll(this);
    Layout::didDisappear();
    releasePictures();
}

void AchievementsLayout::releasePictures() {
    // An entry whose picture did not load holds a null image, and no release is made for it: each
    // release answers one successful getImage.
    if (ImageManager* manager = images())
        for (const auto& [id, picture] : m_pictures)
            if (picture.second) manager->releaseImage(picture.first);
    m_pictures.clear();
}

std::string AchievementsLayout::getEntryPicture(const std::string& id) const {
    auto it = m_pictures.find(id);
    return it == m_pictures.end() ? std::string() : it->second.first;
}

void AchievementsLayout::fillList() {
    AchievementsMng* manager = achievements(host());
    // a copy: nothing here may change the records, and a record cannot go while the list fills
    std::vector<Achievement> records;
    if (manager)
        for (const auto& [id, record] : manager->achievements()) records.push_back(*record);
    unsigned long earned = 0;
    for (const Achievement& record : records) {
        // Counted before the widget is looked up, so an earned achievement without an entry on
        // this screen still counts in the progress line and for the reset button.
        if (record.done) ++earned;
        // Widget names carry the letter "a" before the id: id "701332" is looked for as "a701332".
        // buttonClicked takes the letter off again.
        Widget* entry = findChild("a" + record.openfeintid, true);
        if (!entry) continue;
        if (auto* button = dynamic_cast<KButton*>(entry)) button->setDelegate(this);
        if (auto* name = dynamic_cast<Label*>(entry->findChild("atext_name", false))) name->setText(true, record.name);
        if (auto* desc = dynamic_cast<Label*>(entry->findChild("atext", false))) desc->setText(true, record.desc);
        auto* icon = dynamic_cast<KImage*>(entry->findChild("icon", false));
        if (!icon) continue;
        const std::string path = record.done ? record.image : std::string(kFileLockAchievement);
        ImageManager* pictures = images();
        auto held = m_pictures.find(record.openfeintid);
        // On a refill, such as after a reset, the picture held for this id is given back first, so
        // the map never holds more than one image per achievement.
        if (held != m_pictures.end()) {
            if (pictures && held->second.second) pictures->releaseImage(held->second.first);
            m_pictures.erase(held);
        }
        ScalingImage* image = pictures && !path.empty() ? pictures->getImage(path) : nullptr;
        // Stored even when the image is null, so getEntryPicture still tells the chosen path while
        // releasePictures passes the entry over.
        m_pictures[record.openfeintid] = {path, image};
        icon->setImage(image);
    }
    if (m_progressLabel) {
        // The colour goes in as eight hex digits, padded with zeros: 0x00FF00FF is written as
        // 00ff00ff. Both numbers become text here because the localised pattern takes them as two
        // ready strings.
        const std::string count =
            safeFormat("{{color=%08lx}}%lu{{/color}}", {static_cast<unsigned long>(m_progressColour), earned});
        const std::string total = std::to_string(records.size());
        // the pattern comes from data: its placeholders are checked against the two texts
        m_progressLabel->setText(false, safeFormat(localizeOrKey(m_progressKey), {count, total}));
    }
    if (Widget* reset = findChild("reset", false)) reset->setVisible(earned > 0);
}

void AchievementsLayout::buttonClicked(KButton* button) {
    // The empty name must be refused here: substr(1) on an empty string throws.
    if (!button || button->getName().empty()) return;
    const std::string id = button->getName().substr(1);
    AchievementsMng* manager = achievements(host());
    const Achievement* record = manager ? manager->find(id) : nullptr;
    IAppInterface* ui = IAppInterface::instance();
    if (!record || !ui) return;
    Device* device = widgetDevice();
    // Set before the box is requested, because dialogDidShow and dialogDidClose learn only the
    // dialog id and find the record through this member.
    m_boxAchievement = id;
    if (device && device->hasSharingSupport() && record->done)
        ui->showLayoutMessageBox(kBoxLayout, this, kAchievementDialog, "", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
    else
        ui->showLayoutMessageBox(kBoxLayout, this, kAchievementDialog, "", "DISMISS", "");
}

void AchievementsLayout::dialogDidShow(Dialog* dialog, int dialogId) {
    // The layout can be dressed only now that the box exists. Without a record for the remembered
    // id it is left as it was loaded.
    auto* box = dynamic_cast<KMessageBox*>(dialog);
    if (dialogId != kAchievementDialog || !box) return;
    AchievementsMng* manager = achievements(host());
    const Achievement* record = manager ? manager->find(m_boxAchievement) : nullptr;
    if (!record) return;
    Device* device = widgetDevice();
    auto* sharing = dynamic_cast<SocialSelector*>(box->findChild("sharing", true));
    // Stricter than the test in buttonClicked: the box must also contain a selector with at least
    // one check. The buttons are therefore set again below, and a box requested with yes and no
    // may end up with a single dismiss button.
    const bool canShare =
        sharing && !sharing->getChecks().empty() && device && device->hasSharingSupport() && record->done;
    if (canShare) {
        sendCommand(host(), "move_back", "play");
        sharing->setVisible(true);
        box->setButtonMode(KMessageBox::kButtonsLeftRight);
        box->setButtonText(KMessageBox::kTextLeft, "MESSAGEBOX_YES");
        box->setButtonText(KMessageBox::kTextRight, "MESSAGEBOX_NO");
    } else {
        sendCommand(host(), "move_icon", "play");
        if (Widget* row = box->findChild("sharing", false)) row->setVisible(false);
        box->setButtonMode(KMessageBox::kButtonsMiddle);
        box->setButtonText(KMessageBox::kTextMiddle, "DISMISS");
    }
    if (auto* icon = dynamic_cast<KImage*>(box->findChild("icon", true))) {
        // The path is remembered after the optional "2x/" change, since dialogDidClose must
        // release exactly the path that was requested here.
        m_boxIconPath = record->image;
        if (!box->getPropertyOr("use_2x", "").empty()) m_boxIconPath = doubleSizePath(m_boxIconPath);
        ImageManager* pictures = images();
        icon->setImage(pictures && !m_boxIconPath.empty() ? pictures->getImage(m_boxIconPath) : nullptr);
    }
    if (auto* caption = dynamic_cast<Label*>(box->findChild("caption", true))) caption->setText(true, record->name);
    if (auto* desc = dynamic_cast<Label*>(box->findChild("desc", true))) desc->setText(true, record->desc);
}

void AchievementsLayout::dialogDidClose(Dialog* dialog, int dialogId) {
    auto* box = dynamic_cast<KMessageBox*>(dialog);
    if (dialogId == kResetDialog) {
        // Any answer but the left button, which carries the yes text, leaves the progress alone.
        if (!box || box->getResult() != kMessageBoxLeft) return;
        if (AchievementsMng* manager = achievements(host())) manager->resetAll();
        // The entries still show the earned pictures until they are filled again; this also hides
        // the reset button, as the earned count is now 0.
        fillList();
        sendCommand(host(), "crossfade", "back");
        return;
    }
    if (dialogId != kAchievementDialog) return;
    // The icon lets go of the image before it is released, so the widget does not keep a pointer
    // to a picture that may be gone. This cleanup comes before the answer is looked at and so runs
    // for every way of closing.
    if (box)
        if (auto* icon = dynamic_cast<KImage*>(box->findChild("icon", true))) icon->setImage(nullptr);
    if (ImageManager* manager = images(); manager && !m_boxIconPath.empty()) manager->releaseImage(m_boxIconPath);
    m_boxIconPath.clear();
    // The id is copied because the member is emptied before the possible early return, while the
    // sharing below still needs it.
    const std::string id = m_boxAchievement;
    m_boxAchievement.clear();
    if (!box || box->getResult() != kMessageBoxLeft) return;
    auto* sharing = dynamic_cast<SocialSelector*>(box->findChild("sharing", true));
    // The record is looked up afresh by id instead of being kept as a pointer while the box was
    // open.
    AchievementsMng* manager = achievements(host());
    const Achievement* record = manager ? manager->find(id) : nullptr;
    if (!sharing || !record) return;
    std::vector<std::string> networks;
    sharing->getSelectedNetworks(networks);
    for (const std::string& network : networks) {
        std::unique_ptr<SocialHandler> handler = createSocialHandler(network);
        if (!handler) continue;  // a network without a handler
        handler->setRequest(makeShareData(network, *record), {});
        // Every selected network gets its own handler and its own request; release() gives up
        // ownership here as the handler is passed to the queue.
        SocialTaskQueue::instance().run(handler.release());
    }
}

ShareData AchievementsLayout::makeShareData(const std::string& network, const Achievement& record) {
    // These two networks get a template of their own and return early, before picture and link are
    // built.
    const bool textOnly = network == "twitter" || network == "googleplus";
    const std::string key = textOnly ? "SOCIAL_ACHIEVEMENT_TWITTER_TEMPLATE" : "SOCIAL_ACHIEVEMENT_TEMPLATE";
    std::string pattern = localizeRandom(key);
    if (pattern.empty()) pattern = key;  // no localisation loaded
    const std::string text = safeFormat(pattern, {localizeOrKey(record.name)});
    if (textOnly) return ShareData(network, text);
    Device* device = getDevice();
    // Without a device the game part stays empty. With one, the short id and the suffix are joined
    // without a separator, so "abc" and "_x" name the folder "abc_x".
    const std::string game = device ? device->getShortGameID() + device->getGameIdSuffix() : std::string();
    const std::string picture =
        safeFormat("%s/%s/achievements/%s.png", {device_links::kSharePictures, game, record.openfeintid});
    // Only "facebook" gets the link made for posts; the other networks with a picture get the web
    // site.
    const std::string link = network == "facebook" ? makeSharePostLink() : std::string(device_links::kWebSite);
    return ShareData(network, text, picture, link);
}

bool AchievementsLayout::handleCommand(const std::string& name, const std::vector<std::string>& params) {
    if (name == "reset") {
        // Without a parameter the command counts as handled but asks nothing.
        if (!params.empty())
            if (IAppInterface* ui = IAppInterface::instance())
                ui->showMessageBox(this, kResetDialog, "RESET_ACHIEVEMENTS", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
        return true;
    }
    if (name == "back") {
        if (IAppInterface* ui = IAppInterface::instance()) ui->switchLayout("back", "crossfade");
        return true;
    }
    if (name == "goto_game_center") {
        sendNamedEvent(widgetEvents(), "event_gamecenter_open", toEventParam(this), 0);
        return false;
    }
    return Layout::handleCommand(name, params);
}

bool AchievementsLayout::onEvent(Event* event) {
    if (!event || event->name != kGameCenterAppeared) return false;
    Device* device = widgetDevice();
    // Without a device, or with one that has no social network, the widget is hidden even though
    // the event arrived.
    if (Widget* center = findChild("game_center", true)) center->setVisible(device && device->hasSocialNetwork());
    return true;
}
