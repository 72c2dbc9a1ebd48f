/*
 * Fills a full games screen and a small tile from banner records, and keeps the image references
 * they use. Both find their child widgets by numbered names such as "bpl3" and pass over pictures
 * and buttons whose widget is absent, so record and layout may differ in length. The games screen
 * takes its record when it appears and afterwards only animates its buttons. The tile listens to
 * the manager from appearing to disappearing and refills on each notice. Pictures in both go
 * through UniversePictures, which pairs each image taken with one release.
 */
#include "promo/UniverseWidgets.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "anim/ActionKinds.h"
#include "anim/base/EffectorChain.h"
#include "core/Event.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "core/Installed.h"
#include "core/MessageBoard.h"
#include "kit/ofLog.h"
#include "platform/host/Clock.h"
#include "promo/FeaturedManager.h"
#include "promo/PromoOperator.h"
#include "render/ImageManager.h"
#include "render/ScalingImage.h"
#include "render/ScreenScaler.h"
#include "ui/KButton.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

constexpr char kModule[] = "UniverseGame";

std::string numbered(const char* format, unsigned n) {
    char name[32];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Null for a null parent, a missing name or a widget of another type, so callers need a single
// check.
template <class T>
T* find(Widget* within, const std::string& name) {
    return within ? dynamic_cast<T*>(within->findChild(name, true)) : nullptr;
}

bool isWebLink(const std::string& link) { return link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0; }

// The button's commands: the link (web addresses only) and, unless for the main button, the
// statistics of its id.
void giveCommands(KButton* target, const UniverseButton& button, bool withStat) {
    if (!target) return;
    // Cleared first, because a refill would otherwise add a second set of commands to the same
    // button.
    target->getCommands().clear();
    if (isWebLink(button.click))
        target->addCommand("url", button.click, "");
    else if (!button.click.empty())
        ofLogWarning(kModule) << "button \"" << button.id << "\" links to no web address; its link is left out";
    if (withStat) target->addCommand("send_univers_banner_stat", button.id, "");
}

std::string lowered(std::string text) {
    // tolower() is undefined for negative values, which a plain char above 127 can have; hence the
    // cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string popMessage(WidgetHost* host, const char* queue) {
    MessageBoard* board = ::widgetBoard(host);
    return board ? board->popMessage(queue) : std::string();
}

}  // namespace

// --- Pictures ----------------------------------------------------------------------------------

UniversePictures::~UniversePictures() {
    // Works from the stored names alone and never touches the image widgets used as keys, so it
    // does not depend on their still existing. The manager may already be gone by then.
    for (auto& [image, held] : m_held) {
        ImageManager* images = Installed<ImageManager>::get();
        if (images) images->releaseImage(held.name, held.fullPath);
    }
}

void UniversePictures::release(KImage* image) {
    auto it = m_held.find(image);
    if (it == m_held.end()) return;
    if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(it->second.name, it->second.fullPath);
    m_held.erase(it);
}

void UniversePictures::clear(KImage* image) {
    if (!image) return;
    // The widget lets go of the picture before its reference is released, so it never points at an
    // image the manager may have dropped.
    image->setImage(nullptr);
    release(image);
}

void UniversePictures::show(const UniverseImage& picture, const std::string& name, Widget* within) {
    KImage* target = find<KImage>(within, name);
    // An empty address leaves the present picture in place; callers that want an empty slot call
    // clear() first.
    if (picture.address.empty() || !target) return;
    ImageManager* images = Installed<ImageManager>::get();
    ScalingImage* loaded = images ? images->getImage(picture.address, false, picture.local) : nullptr;
    const float factor = ScreenScaler::instance().scaleFactor;
    // Only full-path files without a "@2x" or "_2x" mark are rescaled. The scale is computed from
    // the image's other fields and not from itself, so showing the same image again gives the same
    // value: a divisor and relative scale of 1 with a factor of 2 give 2 each time.
    if (loaded && picture.local && factor > 1.0f && picture.address.find("@2x") == std::string::npos &&
        picture.address.find("_2x") == std::string::npos)
        loaded->scale = loaded->divisor * loaded->relativeScale * factor;
    target->setImage(loaded);
    // The old reference goes only after the new image was fetched and set. When the same picture
    // is shown again, this keeps it referenced throughout. It must also come before m_held is
    // written, or the new entry would be the one released.
    release(target);
    if (loaded) m_held[target] = Held{picture.address, picture.local};
    target->setAutoSize(true);
    target->fitToImage(false);
}

// --- The games screen --------------------------------------------------------------------------

UniverseGameLayout::UniverseGameLayout() : m_lastPulse(static_cast<double>(host::clock().monotonicMillis())) {}

void UniverseGameLayout::onAppPause() { setResumeTarget("back"); }

void UniverseGameLayout::willAppear() {
    Layout::willAppear();
    std::string gameId = popMessage(host(), "game_id");
    const std::string bannerId = popMessage(host(), "baner_id");
    if (!bannerId.empty()) {
        const std::string bannerUrl = popMessage(host(), "baner_url");
        const std::string id = lowered(bannerId);
        static const std::pair<const char*, const char*> kKnown[] = {
            {"zibblesky", "uni_game1"},     {"zibblemill", "uni_game2"},      {"zibblefiend", "uni_game3"},
            {"zibblecastles", "uni_game4"}, {"zibblemenagerie", "uni_game5"},
        };
        // A substring match on the lowered id: "Top_ZibbleMill_2" contains "zibblemill" and
        // selects "uni_game2", overriding the popped game id. An id that matches nothing opens its
        // link, and the screen is still filled from the popped game id.
        auto known = std::find_if(std::begin(kKnown), std::end(kKnown),
                                  [&](const auto& k) { return id.find(k.first) != std::string::npos; });
        if (known != std::end(kKnown))
            gameId = known->second;
        else
            openPromoLink(bannerUrl);
    }
    UniverseManager* universe = widgetService<UniverseManager>(host());
    m_banner = universe ? universe->getBanner(gameId) : UniverseBanner{};
    const std::string shownId = m_banner.id;
    sendNamedEvent(widgetEvents(), kEventOpenGameUniverse, 0, toEventParam(&shownId));

    m_pictures.show(m_banner.logo, "logo_up", this);
    m_pictures.show(m_banner.logo2, "logo_bottom", this);

    Widget* platforms2 = findChild("platforms_2col", true);
    // The main button counts here too, so a main button and five others already make two columns.
    // pulseButtons() repeats this test and must stay in step with it.
    const bool twoColumns = m_banner.buttons.size() > 5 && platforms2;
    Widget* chosen[3] = {nullptr, nullptr, nullptr};
    const char* kinds[3] = {"desc", "screenshots", "platforms"};
    for (int i = 0; i < 3; ++i) {
        Widget* one = findChild(std::string(kinds[i]) + "_1col", true);
        Widget* two = findChild(std::string(kinds[i]) + "_2col", true);
        if (one) one->setVisible(!twoColumns);
        if (two) two->setVisible(twoColumns);
        chosen[i] = twoColumns ? two : one;
    }
    Widget* desc = chosen[0] ? chosen[0] : this;
    Widget* shots = chosen[1] ? chosen[1] : this;
    // Unlike the two above, this has no fallback to the screen: while it is null, no platform
    // buttons are filled and update() starts no pulses.
    m_platforms = chosen[2];

    const bool hasMain = findChild("mainbut", true) != nullptr;
    if (hasMain) {
        // Searched from the back, so the last button of type 2 wins.
        auto main = std::find_if(m_banner.buttons.rbegin(), m_banner.buttons.rend(), [](const UniverseButton& b) { return b.type == 2; });
        if (main != m_banner.buttons.rend()) {
            auto* button = find<KButton>(this, "but_main_1");
            auto* picture = find<KImage>(this, "but_img_main_1");
            if (button) button->getCommands().clear();
            m_pictures.clear(picture);
            m_pictures.show(main->image2, "but_img_main_1", this);
            if (picture) picture->fitSizeToChildren(false);
            if (button) {
                button->fitSizeToChildren(false);
                const ofRectangle before = button->getBounds();
                button->fitSizeToChildren(false);
                const ofRectangle after = button->getBounds();
                // The button is fitted twice, and the parents are resized only when the second
                // pass still changed its width or height.
                if ((before.width != after.width || before.height != after.height) && button->getParent())
                    button->getParent()->fitSizeToChildrenUpwards();
                giveCommands(button, *main, false);
            }
        }
    }

    m_pictures.show(m_banner.icon, "icon", desc);
    const std::string* texts[4] = {&m_banner.desc1, &m_banner.desc2, &m_banner.desc3, &m_banner.desc4};
    for (unsigned i = 0; i < 4; ++i)
        if (auto* label = find<Label>(desc, numbered("desc%u", i + 1))) label->setText(true, *texts[i]);

    for (unsigned i = 1; i <= 10; ++i) {
        // Emptied before the refill, because show() skips a button without a picture and would
        // leave the former one standing.
        m_pictures.clear(find<KImage>(this, numbered("pl%u", i)));
        if (auto* button = find<KButton>(this, numbered("bpl%u", i))) button->getCommands().clear();
    }
    for (unsigned k = 0; k < m_banner.screenshots.size(); ++k)
        m_pictures.show(m_banner.screenshots[k], numbered("screenshot%u", k + 1), shots);

    if (m_platforms) {
        unsigned i = 1;
        for (const UniverseButton& b : m_banner.buttons) {
            // With a main button on the screen, buttons of type 2 are left out and use up no
            // number: types 1, 2, 1 fill "pl1" and "pl2". Without one they are listed like the
            // others.
            if (hasMain && b.type == 2) continue;
            m_pictures.show(b.image2, numbered("pl%u", i), m_platforms);
            giveCommands(find<KButton>(m_platforms, numbered("bpl%u", i)), b, true);
            ++i;
        }
        for (const char* side : {"left_platforms", "right_platforms"})
            if (Widget* w = m_platforms->findChild(side, true)) w->fitSizeToChildren(false);
    }
}

void UniverseGameLayout::addPulse(Widget* target, double delayMs) {
    auto* chain = new EffectorChain();
    auto* wait = new ActionWait();
    wait->setDelay(delayMs);
    chain->add(wait);
    // Four steps of 100 ms after the wait: with a delay of 200 the pulse ends at 600 ms.
    const float steps[4][2] = {{1.0f, 1.1f}, {1.1f, 1.0f}, {1.0f, 1.1f}, {1.1f, 1.0f}};
    for (const auto& step : steps) {
        auto* scale = new ActionScale();
        scale->start = ofPoint(step[0], step[0], step[0]);
        scale->end = ofPoint(step[1], step[1], step[1]);
        scale->setDuration(100);
        scale->setTimeModifier(timeSinDiminish);
        scale->setTarget(target);
        chain->add(scale);
    }
    m_pulses.add(chain, true);
}

// Needs m_platforms to be set; update() checks that before calling.
void UniverseGameLayout::pulseButtons() {
    int mainShown = 0;
    if (Widget* main = findChild("but_main_1", true)) {
        addPulse(main, 100);
        mainShown = 1;
    }
    const unsigned n = static_cast<unsigned>(m_banner.buttons.size());
    if (n > 5 && findChild("platforms_2col", true)) {
        unsigned j = 1;
        // Odd numbers first, then even ones, each 100 ms after the last: seven buttons pulse in
        // the order 1, 3, 5, 7, 2, 4, 6.
        for (unsigned k = 1; k <= n; ++k) {
            addPulse(m_platforms->findChild(numbered("bpl%u", j), true), k * 100.0);
            j += 2;
            if (j > n) j = 2;
        }
    } else {
        // A main button takes the 100 ms start, which moves "bpl1" to 200 ms; without it "bpl1"
        // starts at 100.
        for (unsigned i = 1; i <= n; ++i) addPulse(m_platforms->findChild(numbered("bpl%u", i), true), (i + mainShown) * 100.0);
    }
}

void UniverseGameLayout::update(double dtMs) {
    Layout::update(dtMs);
    const double now = static_cast<double>(host::clock().monotonicMillis());
    if (m_platforms && !m_platforms->getChildren().empty() && now - m_lastPulse > kPulseEveryMs) {
        // Set to the present time and not moved on by the interval, so a long gap between frames
        // brings one round of pulses and no catching up.
        m_lastPulse = now;
        pulseButtons();
    }
    m_pulses.update(dtMs);
}

// --- The tile ----------------------------------------------------------------------------------

UniverseGameWidget::~UniverseGameWidget() {
    // Covers a tile deleted without having disappeared, which would leave the manager with a
    // dangling listener.
    if (m_listeningTo) m_listeningTo->removeListener(this);
}

UniverseManager* UniverseGameWidget::manager() const {
    if (m_manager) return m_manager;
    WidgetHost* widgetHost = host();
    return widgetService<UniverseManager>(widgetHost);
}

void UniverseGameWidget::willAppear() {
    Widget::willAppear();
    refresh();
    if (UniverseManager* universe = manager()) {
        universe->addListener(this);
        // Remembered so that the removal reaches this same manager even if setManager() is called
        // in between.
        m_listeningTo = universe;
    }
}

void UniverseGameWidget::didDisappear() {
    if (m_listeningTo) m_listeningTo->removeListener(this);
    m_listeningTo = nullptr;
    Widget::didDisappear();
}

void UniverseGameWidget::refresh() {
    UniverseManager* universe = manager();
    const UniverseBanner record = universe ? universe->getBanner(getName()) : UniverseBanner{};
    if (!record.valid) {
        setVisible(false);
        return;
    }
    // Undoes the hiding above once a later refresh finds a valid record.
    setVisible(true);
    m_pictures.show(record.banner, "baner_img", this);
    // Store buttons are filled from the back, so they end at "but2": three take "but0" to "but2"
    // in record order, two take "but1" and "but2". A fourth would look for "but-1".
    int k = 2;
    int others = 0;
    for (auto b = record.buttons.rbegin(); b != record.buttons.rend(); ++b) {
        if (b->type == 0 || b->type == 2) {
            giveCommands(find<KButton>(this, "but" + std::to_string(k)), *b, true);
            m_pictures.show(b->image, "but" + std::to_string(k) + "_img", this);
            --k;
        } else if (!b->image.address.empty()) {
            ++others;
        }
    }
    if (others == 0 || !findChild("platforms", true)) return;
    int j = 0;
    // Icons are numbered from 0 here, where the games screen starts at 1, and the last matching
    // button gets "pl0". The limit lets j run from 0 to 10, which makes eleven icons.
    for (auto b = record.buttons.rbegin(); b != record.buttons.rend() && j <= 10; ++b) {
        if (b->type != 1 || b->image.address.empty()) continue;
        m_pictures.show(b->image, "pl" + std::to_string(j), this);
        ++j;
    }
}

void registerUniverseWidgetClasses(Factory& registry) {
    registry.registerClass("UniverseGameLayout", factoryCreate<UniverseGameLayout>);
    registry.registerClass("UniverseGameWidget", factoryCreate<UniverseGameWidget>);
}
