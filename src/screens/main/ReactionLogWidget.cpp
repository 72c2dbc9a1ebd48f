/*
 * Copies the current game's last reactions, merges them with the notification manager's records in
 * order of time, and turns each record into one entry widget. buildLog runs as the list appears,
 * and both entries and records are dropped when it disappears, so the raw record pointers are kept
 * just while the list is shown. An entry loads its layout first, is then filled, attached and told
 * that it appears, because fill finds its parts by name. Reaction entries report clicks to the
 * list as their delegate, while notification entries put their command on a button of their own.
 * Both kinds keep copies of their data, so they don't depend on the record list.
 */
#include "screens/main/ReactionLogWidget.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>

#include "GameFlow/GameFlow.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/Installed.h"
#include "core/Localization.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "core/IApplication.h"
#include "core/INotificationManager.h"
#include "render/ImageManager.h"
#include "render/ScalingImage.h"
#include "screens/main/ElementImage.h"
#include "screens/main/MessageBoxShareReaction.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

// Shared by both kinds of entry, so that z never puts reactions ahead of notifications or the
// reverse.
constexpr int kEntryZ = 100;

INotificationManager* notificationManager() {
    IApplication* app = IApplication::instance();
    return app ? app->getNotificationManager() : nullptr;
}

// The slots themselves stay and lose just their contents. A number without a child is skipped, so
// a layout may have fewer than five.
void emptyNumberedChildren(Widget& entry) {
    for (int i = 1; i <= 5; ++i)
        if (Widget* slot = entry.findChild(std::to_string(i), false)) slot->removeAllChildren();
}

}  // namespace

// --- The list --------------------------------------------------------------------------------------

BaseReactionLogWidget::BaseReactionLogWidget() { setBottomAnchored(true); }

BaseReactionLogWidget::~BaseReactionLogWidget() { clearItems(); }

void BaseReactionLogWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    ScrollView::loadFromXml(filePath, element);
    if (!element) return;
    // A missing attribute leaves the path as it was; a given one is resolved against the layout
    // file that names it.
    if (element->Attribute("reaction_item_xml"))
        m_reactionItemXml = resolveRelativePath(filePath, xmlAttrString(element, "reaction_item_xml", ""));
    if (element->Attribute("notification_item_xml"))
        m_notificationItemXml = resolveRelativePath(filePath, xmlAttrString(element, "notification_item_xml", ""));
}

// Stability matters for equal times: a reaction at 5, a notification at 5 and a notification at 3
// come out as 3, reaction 5, notification 5, since buildLog adds the reactions first.
void BaseReactionLogWidget::sortByTime(std::vector<const TimeHolder*>& records) {
    std::stable_sort(records.begin(), records.end(),
              [](const TimeHolder* a, const TimeHolder* b) { return a->getTime() < b->getTime(); });
}

// The pointers go before the list that some of them point into, so m_records never holds a
// dangling reaction.
void BaseReactionLogWidget::forgetRecords() {
    m_records.clear();
    m_reactions.clear();
}

void BaseReactionLogWidget::buildLog() {
    forgetRecords();
    clearItems();
    GameFlow* flow = widgetGameFlow();
    if (Game* game = flow ? flow->getCurrentGame() : nullptr) {
        for (const LogicReactionInfo& reaction : game->getLastReactions()) {
            // The address is taken from the stored copy, not from the loop's reference. List nodes
            // don't move, so earlier pointers stay valid as more reactions are added.
            m_reactions.push_back(reaction);
            m_records.push_back(&m_reactions.back());
        }
    }
    if (INotificationManager* notifications = notificationManager())
        for (const NotificationInfo* record : notifications->getNotifications()) m_records.push_back(record);
    sortByTime(m_records);
    for (const TimeHolder* record : m_records) {
        // Just two kinds of record get into m_records, which is what makes the static_cast below
        // valid. A third kind would need its own branch here, or it would be read as a reaction.
        if (const auto* notification = dynamic_cast<const NotificationInfo*>(record))
            addNotificationItem(notification);
        else
            addReactionItem(static_cast<const LogicReactionInfo*>(record));
    }
    content().addChild(nullptr, 0, true);  // re-sorts by z; every entry has the same z
}

// The position needs the content's final height, so it is set after building and sizing. In a view
// 480 high, content of 600 gets y = -120 and content of 200 gets y = 280; both end at 480.
void BaseReactionLogWidget::willAppear() {
    buildLog();
    ScrollView::willAppear();
    fitSizeToChildren(false);
    // The newest entry at the bottom edge; a short log sits at the bottom of the view.
    content().setPosition(0, getRect().height - content().getRect().height);
}

void BaseReactionLogWidget::didAppear() {
    Widget::didAppear();
    if (INotificationManager* notifications = notificationManager()) {
        notifications->setNewInLogCount(0);
        notifications->save();
    }
}

void BaseReactionLogWidget::didDisappear() {
    clearItems();
    forgetRecords();
    ScrollView::didDisappear();
}

void BaseReactionLogWidget::addNotificationItem(const NotificationInfo* notification) {
    if (!notification) return;
    // release() gives up the pointer's ownership, so nothing in this method deletes the entry;
    // setOwned(true) marks it as owned before it is attached.
    auto* entry = makeForTree<NotificationLogItem>().release();  // loaded before it is attached
    entry->setLayoutFile(m_notificationItemXml);
    entry->loadPendingLayoutFile();
    entry->setOwned(true);
    entry->fill(*notification);
    addChild(entry, kEntryZ, false);
    entry->willAppear();
}

// --- The main game's list --------------------------------------------------------------------------

void ReactionLogWidget::addReactionItem(const LogicReactionInfo* reaction) {
    if (!reaction) return;
    auto* entry = makeForTree<ReactionLogItem>(*reaction).release();  // loaded before it is attached
    entry->setLayoutFile(m_reactionItemXml);
    entry->loadPendingLayoutFile();
    // Clears this one bit and keeps the other options the entry has after its layout load.
    entry->setOptions(entry->getOptions() & ~KButton::kPressEffectsOption);
    entry->setOwned(true);
    setupReactionItem(entry, reaction);
    addChild(entry, kEntryZ, false);
    entry->willAppear();
}

// An item of another type is left untouched. Setting the delegate is what brings the entry's
// clicks to buttonClicked.
void ReactionLogWidget::setupReactionItem(KButton* item, const LogicReactionInfo* reaction) {
    auto* entry = dynamic_cast<BaseReactionLogItem*>(item);
    if (!entry || !reaction) return;
    entry->fill(*reaction);
    entry->setDelegate(this);
}

// Missing settings don't forbid sharing, but a missing device does. The store's name is lowered
// first, so "Steam" and "STEAM" both match; the unsigned char parameter keeps negative char values
// away from tolower, where they are undefined.
bool ReactionLogWidget::sharingOffered() const {
    Config* config = widgetSettings();
    if (config && config->getBool(cfg::kSocialNetConfigHidden)) return false;
    Device* device = widgetDevice();
    if (!device || !(device->hasFacebookSupport() || device->hasTwitterSupport())) return false;
    std::string store = device->getStore();
    std::transform(store.begin(), store.end(), store.begin(), [](unsigned char c) { return std::tolower(c); });
    return store != "steam";
}

void ReactionLogWidget::buttonClicked(KButton* button) {
    auto* entry = dynamic_cast<ReactionLogItem*>(button);
    if (!entry || !sharingOffered()) return;
    // One box serves all later clicks, so its reaction, count and network are set again each time
    // before it is queued.
    if (!m_shareBox) m_shareBox = makeForTree<MessageBoxShareReaction>();  // filled before it is queued
    GameFlow* flow = widgetGameFlow();
    m_shareBox->setReaction(entry->getReaction(),
                            MessageBoxShareReaction::madeCountIn(flow ? flow->getCurrentGame() : nullptr, entry->getReaction()));
    m_shareBox->setNetwork("");
    m_shareBox->queue();
}

// --- Entries ---------------------------------------------------------------------------------------

void BaseReactionLogItem::clearSlots() {
    emptyNumberedChildren(*this);
    m_reaction = LogicReactionInfo();
}

// The argument must not be the entry's own m_reaction, because clearSlots resets that before the
// copy is made. The slot number n runs on through both loops: A + B giving C fills 1, 2 and 3, and
// A + A giving C also puts C in 3.
void ReactionLogItem::fill(const LogicReactionInfo& reaction) {
    clearSlots();
    m_reaction = reaction;
    int n = 1;
    // The source is a set: an element combined with itself holds one name, shown twice so that the
    // results still start at the first result slot and do not read as the second source.
    std::vector<std::string> sources = reaction.source.names();
    sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
    if (sources.size() == 1) sources.push_back(sources.front());
    for (const std::string& name : sources) {
        // A missing slot still uses up its number, so the names after it keep their places.
        Widget* slot = findChild(std::to_string(n++), true);
        if (!slot) continue;
        slot->setVisible(true);
        addElementIcon(slot, name);
    }
    // Each result slot found overwrites this, so the last one decides the width: x 300 and width
    // 60 give 360. Without any result slot the entry gets width 0.
    float right = 0;
    for (const std::string& name : reaction.result.names()) {
        Widget* slot = findChild(std::to_string(n++), true);
        if (!slot) continue;
        addElementIcon(slot, name);
        slot->setVisible(true);
        right = slot->getRect().x + slot->getRect().width;
    }
    Widget::willAppear();
    const ofRectangle r = getRect();
    setRect({r.x, r.y, right, r.height});
}

void ReactionLogItem::addElementIcon(Widget* slot, const std::string& element) {
    if (!slot) return;
    auto* icon = new ElementImage(element, element);
    icon->setOwned(true);
    slot->addChild(icon, 0, true);
}

NotificationLogItem::~NotificationLogItem() { releaseIcon(); }

// An empty name means that nothing is held. Clearing it after the release keeps one release for
// each picture obtained, however often this runs.
void NotificationLogItem::releaseIcon() {
    if (m_heldIcon.empty()) return;
    if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(m_heldIcon);
    m_heldIcon.clear();
}

void NotificationLogItem::clearSlots() {
    emptyNumberedChildren(*this);
    releaseIcon();
    m_notification = NotificationInfo();
}

// For a 100 x 100 area, a 50 x 100 picture gets width 50 and moves right by 25; a 200 x 100
// picture gets height 50 and moves down by 25. A square picture, or one without a size, gets r
// unchanged.
ofRectangle NotificationLogItem::fitPicture(const ofRectangle& r, float w, float h) {
    if (w <= 0 || h <= 0 || w == h) return r;
    if (h > w) {
        const float width = r.height * w / h;
        return {r.x + (r.width - width) * 0.5f, r.y, width, r.height};
    }
    const float height = r.width * h / w;
    return {r.x, r.y + (r.height - height) * 0.5f, r.width, height};
}

void NotificationLogItem::fill(const NotificationInfo& notification) {
    clearSlots();
    m_notification = notification;
    auto* clicker = dynamic_cast<KButton*>(findChild("clicker", true));
    if (clicker) {
        // Filling an entry again must not leave the previous notification's command on the button.
        clicker->getCommands().clear();
        if (!notification.getClickCommand().empty())
            clicker->addCommand(notification.getClickCommand(), notification.getClickParam(),
                                notification.getClickHandler());
    }
    auto* image = dynamic_cast<KImage*>(findChild("1", true));
    auto* label = dynamic_cast<Label*>(findChild("2", true));
    ScalingImage* picture = nullptr;
    ImageManager* images = Installed<ImageManager>::get();
    if (!notification.getIcon().empty() && images) {
        picture = images->getImage(notification.getIcon());
        // Remembered just when the manager returned a picture, so that releaseIcon gives back what
        // was really obtained.
        if (picture) m_heldIcon = notification.getIcon();
    }
    if (image) {
        if (picture) {
            image->setRect(fitPicture(image->getRect(), picture->getWidth(), picture->getHeight()));
            image->setImage(picture);
            image->setVisible(true);
        } else {
            image->setImage(nullptr);
        }
    }
    // Without a picture the text starts at the image's x and grows by its width: an image at 10,
    // 40 wide, and a label at 50, 200 wide, give a label from 10 to 250.
    if (label && image && !picture) {
        const ofRectangle at = image->getRect(), own = label->getRect();
        label->setRect({at.x, own.y, own.width + at.width, own.height});
    }
    float right = 0;
    if (label) {
        label->setText(false, localizeOrKey(notification.toString()));
        label->setVisible(true);
        right = label->getRect().x + label->getRect().width;
    }
    Widget::willAppear();
    const ofRectangle r = getRect();
    // The label's right edge and the entry's height are multiplied by the horizontal scale, so 250
    // at scale 0.5 covers 125. The same factor serves both axes, which assumes an even scale.
    const float s = getTransform().scale().x;
    const ofRectangle covered{r.x, r.y, right * s, r.height * s};
    setRect(covered);
    if (clicker) clicker->setRect(covered);
}
