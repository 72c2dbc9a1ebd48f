/*
 * Collects the opened elements of the unlocked games for the list and shows the selected one with
 * its quotes, link and share buttons. The list reports picks through elementReleased, and the
 * buttons of the panel and of the share box both arrive in buttonClicked. All of these work on
 * m_selected, which is either an icon made here or one belonging to the list, as m_selectedOwned
 * tells. Sharing runs from a pressed network button through the box, whose toggles dialogDidShow
 * sets and dialogDidClose reads, to one shareElement call per toggle that is on.
 */
#include "screens/menus/LayoutEncyclopedia.h"

#include <cmath>
#include <memory>

#include "GameFlow/GameFlow.h"
#include "core/Command.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/Localization.h"
#include "core/Quotes.h"
#include "core/SafeFormat.h"
#include "core/IAppInterface.h"
#include "online/social/ShareData.h"
#include "online/social/ShareTexts.h"
#include "online/social/SocialNetworks.h"
#include "online/social/SocialTaskQueue.h"
#include "screens/main/AlphabetWidget.h"
#include "screens/main/ElementImage.h"
#include "screens/main/GroupImage.h"
#include "screens/main/PaneControllerWidget.h"
#include "ui/Dialog.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/WidgetHost.h"

namespace {

constexpr char kHeaderLayout[] = "encyclopedia/encyclopedia_header.xml";
constexpr char kQuoteLayout[] = "encyclopedia/encyclopedia_quote.xml";
constexpr char kDefaultShareKey[] = "MESSAGE_SHARE_ELEMENT";

// Pairs a toggle button of the share box with the network name that the connection test and the
// share call use.
struct Toggle {
    const char* button;
    const char* network;
};
const Toggle kToggles[] = {
    {"facebook_button", "facebook"},
    {"twitter_button", "twitter"},
    {"googleplus_button", "googleplus"},
    {"winshare_button", "ms_share"},
};

// Without settings every key reads as false.
bool setting(WidgetHost* host, const char* key) {
    Config* config = ::widgetSettings(host);
    return config && config->getBool(key);
}


// Made for the page and loaded before it is attached.
Widget* loadPart(const Widget& page, const std::string& name, const char* file) {
    auto* part = page.makeForTree<Widget>(name).release();
    part->setOwned(true);
    part->setLayoutFile(file);
    // Loaded at once because the callers look up children such as "title" or "quote" right after
    // this returns.
    part->loadPendingLayoutFile();
    return part;
}

void show(Widget* widget, bool visible) {
    if (widget) widget->setVisible(visible);
}

}  // namespace

Game::ElementMap collectOpenedElements(GameFlow& flow) {
    Game::ElementMap all;
    for (const std::string& name : flow.getLibrary().getGameNames()) {
        Game* game = flow.findGame(name);
        if (!game || !game->isUnlockedOrByEpisode()) continue;
        // Inserting leaves a key that is already there alone, which is what keeps the first game's
        // record. Assigning by key would let the last game win.
        for (const auto& entry : game->getOpenedElements()) all.insert(entry);
    }
    return all;
}

LayoutEncyclopedia::~LayoutEncyclopedia() { forgetSelection(); }

// Deletes just the icon made by this screen; one from the list belongs to the list. Both fields
// are reset, so a second call, such as the destructor's after didDisappear, does nothing.
void LayoutEncyclopedia::forgetSelection() {
    if (m_selectedOwned) delete m_selected;
    m_selected = nullptr;
    m_selectedOwned = false;
}

// Walks the tree anew on each call. When the page "container" exists, the panel is looked for
// inside it alone, with no second try among the pages of "left".
AlphabetWidget* LayoutEncyclopedia::findList() {
    auto* left = dynamic_cast<PaneControllerWidget*>(findChild("left", true));
    if (!left) return nullptr;
    Widget* container = left->findPage("container");
    Widget* panel = container ? container->findChild("search_panel", true) : left->findPage("search_panel");
    return panel ? dynamic_cast<AlphabetWidget*>(panel->findChild("search", false)) : nullptr;
}

void LayoutEncyclopedia::willAppear() {
    Widget::willAppear();
    AlphabetWidget* list = findList();
    if (!list) return;
    list->setElementDelegate(this);
    // The source has to be in place before the rebuild below, which is what replaces the current
    // game's elements with those of all unlocked games.
    list->setElementSource([this] {
        GameFlow* flow = widgetGameFlow();
        return flow ? collectOpenedElements(*flow) : Game::ElementMap();
    });
    // the list built itself from the current game when it appeared
    list->rebuild();
    if (m_selected) return;
    ElementImage* item = list->getRandomItem();
    if (!item || !item->getElement()) return;
    // The list's icon is read just for its element. The selection is a separate icon owned by this
    // screen, so no entry of the list gets marked by the random pick.
    m_selected = new ElementImage(item->getElement());
    m_selectedOwned = true;
    showElementInfo(m_selected->getElement());
}

void LayoutEncyclopedia::didDisappear() {
    Widget::didDisappear();
    // Dropping the selection here is what lets the next show pick a new random element, since
    // willAppear keeps an existing one.
    forgetSelection();
}

void LayoutEncyclopedia::elementReleased(BaseElementImage* icon, const ofPoint& point) {
    if (point.x < 0 || point.y < 0) return;
    auto* picked = dynamic_cast<ElementImage*>(icon);
    if (!picked) return;
    // A random pick was never marked in the list, so it is simply deleted. A list icon stays alive
    // and has its mark taken off first; releasing on the same icon again turns the mark off and
    // on.
    if (m_selectedOwned) {
        forgetSelection();
    } else if (m_selected) {
        m_selected->setExtraLayerShown(false);
    }
    m_selected = picked;
    m_selected->setExtraLayerShown(true);
    showElementInfo(m_selected->getElement());
    for (const char* handler : {"move_it_left", "show_button_that_goes_left", "hide_button_that_goes_back"})
        widgetCommands().dispatch(Command("play", {}, handler));
}

void LayoutEncyclopedia::showElementInfo(Game::ElementInfo* element) {
    auto* panel = dynamic_cast<ScrollView*>(findChild("element_info", true));
    // Tested before the panel is cleared, so a null element leaves the previous contents standing.
    if (!panel || !element) return;
    panel->clearItems();
    const bool hidden = setting(host(), cfg::kSocialNetConfigHidden);

    Widget* header = loadPart(*this, "header", kHeaderLayout);
    // The page's heading: the element's name in the player's language.
    if (auto* title = dynamic_cast<Label*>(header->findChild("title", false))) title->setText(false, localizeOrKey(element->name));
    if (Widget* groupPlace = header->findChild("group_placeholder", true)) {
        auto* group = makeForTree<GroupImage>(element->group, "group", groupImagesOf(*this)).release();
        group->setShowText(true);
        group->setOwned(true);
        group->willAppear();
        groupPlace->addChild(group, 100, true);
    }
    if (Widget* elementPlace = header->findChild("element_placeholder", true)) {
        auto* icon = new ElementImage(element, "element");
        icon->setOwned(true);
        elementPlace->addChild(icon, 0, true);
    }
    Device* device = widgetDevice();
    // The hidden setting turns off all five. The kids setting affects "wiki" alone: with kids mode
    // on and nothing hidden, "wiki" disappears while "facebook" stays.
    const struct {
        const char* name;
        bool shown;
    } buttons[] = {
        {"wiki", !setting(host(), cfg::kOptionsKidsSafe) && !hidden},
        {"facebook", !hidden},
        {"win8", device && device->hasWinShareSupport() && !hidden},
        {"twitter", device && device->hasTwitterSupport() && !hidden},
        {"googleplus", device && device->hasGooglePlusSupport() && !hidden},
    };
    for (const auto& b : buttons) {
        // The header is not attached to the panel yet, so a search from the screen would not reach
        // it. It is searched first, and the screen serves layouts that keep the button elsewhere.
        Widget* button = header->findChild(b.name, true);
        if (!button) button = findChild(b.name, true);
        if (!button) continue;
        button->setVisible(b.shown);
        button->setButtonDelegate(this, false);
    }
    panel->addChild(header, 0, true);

    WidgetHost* tree = host();
    if (const QuoteTable* table = widgetService<const QuoteTable>(tree)) {
        for (const StringTriple& quote : findQuoteList(*table, element->name)) {
            Widget* part = loadPart(*this, "quote", kQuoteLayout);
            auto* text = dynamic_cast<Label*>(part->findChild("quote", false));
            auto* author = dynamic_cast<Label*>(part->findChild("author", false));
            if (text) {
                text->setText(false, quote.second);
                text->fitSizeToChildren(false);
            }
            if (author) {
                author->setText(false, quote.third);
                // The author goes 5 units below the fitted quote and keeps its own x. A quote at y
                // 10 that is 40 high puts the author at 55, so the text must be sized before this
                // line.
                if (text) author->setPosition(author->getRect().x, text->getRect().y + text->getRect().height + 5);
                author->fitSizeToChildren(false);
            }
            // Fitted last, once both labels have their final size and place.
            part->fitSizeToChildren(false);
            panel->addChild(part, 100, true);
        }
    }

    panel->willAppear();
    // Back to the start, so that the scroll offset of the element shown before does not carry
    // over.
    panel->content().setPosition(0, 0);
    // With the panel's friction this glides the content 100 units: a hint that it scrolls.
    const float speed = -100.0f * ScrollView::kLnFriction;
    // A speed v that decays as v·e^(k·t), with k negative, covers -v/k in all. With v = -100·k
    // that is 100 for any friction, and the negative sign of the speed comes from the direction of
    // travel along the content's axis.
    panel->setVelocity(panel->isHorizontal() ? ofPoint(speed, 0, 0) : ofPoint(0, speed, 0));
}

void LayoutEncyclopedia::buttonClicked(KButton* button) {
    if (!button || !m_selected) return;
    const std::string& name = button->getName();
    if (name == "wiki") {
        if (WidgetHost* host = this->host()) host->openNamedLink(m_selected->getElementName());
        return;
    }
    if (name == "facebook" || name == "twitter" || name == "win8" || name == "googleplus") {
        // Stored before the box is opened, because dialogDidShow reads it to preset the matching
        // toggle.
        m_pressedShareButton = name;
        if (IAppInterface* ui = IAppInterface::instance())
            ui->showLayoutMessageBox(kShareBoxLayout, this, kShareDialogId, "", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
        return;
    }
    // Presses on the box's toggles arrive here too, as dialogDidShow makes this screen their
    // delegate. A state other than "ON" becomes "ON".
    for (const Toggle& toggle : kToggles)
        if (name == toggle.button) button->setState(button->getState() == "ON" ? "OFF" : "ON");
}

// Turns the artifact box into an element box by swapping the visible part, the picture and the
// message. dialogDidClose undoes each of these, so a change here needs its counterpart there.
void LayoutEncyclopedia::dialogDidShow(Dialog* box, int) {
    if (!box || !m_selected) return;
    show(box->findChild("artifact", true), false);
    show(box->findChild("element", true), true);
    if (Widget* place = box->findChild("element_placeholder", true)) {
        auto* icon = new ElementImage(m_selected->getElement(), "element_template");
        icon->setOwned(true);
        place->addChild(icon, 0, true);
    }
    if (auto* message = dynamic_cast<Label*>(box->findChild("message", true)))
        message->setText(true, "MESSAGEBOX_SHARE_ELEMENT");
    Device* device = widgetDevice();
    show(box->findChild("winshare_button", true), device && device->hasWinShareSupport());
    show(box->findChild("twitter_button", true), device && device->hasTwitterSupport());
    show(box->findChild("googleplus_button", true), device && device->hasGooglePlusSupport());
    // The toggles start from the pressed button and the networks already connected.
    for (const Toggle& toggle : kToggles) {
        auto* button = dynamic_cast<KButton*>(box->findChild(toggle.button, true));
        if (!button) continue;
        button->setButtonDelegate(this, false);
        // Pressing "twitter" while facebook is connected starts both toggles on, and a yes then
        // posts to both unless the player switches one off.
        const bool on = m_pressedShareButton == toggle.network || socialIsConnected(toggle.network);
        button->setState(on ? "ON" : "OFF");
    }
}

void LayoutEncyclopedia::dialogDidClose(Dialog* box, int) {
    if (!box || !m_selected) return;
    show(box->findChild("artifact", true), true);
    show(box->findChild("element", true), false);
    // Removes the icon added on show; otherwise a box shown again would stack a second one on it.
    if (Widget* place = box->findChild("element_placeholder", true)) place->removeAllChildren();
    if (auto* message = dynamic_cast<Label*>(box->findChild("message", true)))
        message->setText(true, "MESSAGEBOX_SHARE_ARTIFACT");
    // The restoring above comes before this test, so it also happens when the player declines.
    if (messageBoxResult(box) != kMessageBoxLeft) return;
    for (const Toggle& toggle : kToggles) {
        auto* button = dynamic_cast<KButton*>(box->findChild(toggle.button, true));
        if (button && button->getState() == "ON") shareElement(toggle.network);
    }
}

std::string LayoutEncyclopedia::shareText(const std::string& network, const std::string& element) {
    // The property holds a text key, not the text itself. A screen property "twitter" with the
    // value "SHORT_SHARE" selects that key for twitter, while a network without a property gets
    // the default.
    const std::string key = hasProperty(network) ? getPropertyOr(network, kDefaultShareKey) : kDefaultShareKey;
    // The bars are taken out after the translation, so those in the translated name go as well.
    const std::string name = stripVerticalBars(localizeOrKey(element));
    return safeFormat(localizeOrKey(key), {name});
}

void LayoutEncyclopedia::shareElement(const std::string& network) {
    if (!m_selected) return;
    const std::string element = m_selected->getElementName();
    const ShareData share(network, shareText(network, element), elementShareImageUrl(element), makeSharePostLink());
    socialRun(share, SocialTaskQueue::instance(), nullptr);
}
