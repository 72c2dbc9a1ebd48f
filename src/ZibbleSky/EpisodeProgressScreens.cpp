/*
 * Sets up the progress screens of the episodes each time they appear, turning the current game's
 * counts into visible widgets, button states, positions and angles. Each willAppear runs the base
 * first, finds its widgets by name, applies the progress and ends by switching between the
 * objectives and the completion view. Widgets and effectors remembered from an earlier appearance
 * are cleared before new ones are collected. Two of the screens also animate their markers, which
 * their update methods drive. The helpers at the top hold the arithmetic and have no state.
 */
#include "ZibbleSky/EpisodeProgressScreens.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "GameFlow/GameFlow.h"
#include "anim/ImageEffectors.h"
#include "anim/WidgetEffectors.h"
#include "core/LayoutValues.h"
#include "core/StringUtils.h"
#include "game/Game.h"
#include "kit/ofLog.h"
#include "ui/KButton.h"
#include "ui/KImage.h"
#include "ui/Label.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Null without a flow, or when no game has the current name; callers must allow for both.
Game* currentGame(const Widget& widget) {
    GameFlow* flow = widget.widgetGameFlow();
    return flow ? flow->findGame(flow->getCurrentGameName()) : nullptr;
}

std::pair<unsigned, unsigned> progressOf(Game* game) {
    if (!game) return {0, 0};
    const auto [done, total] = game->getProgress(false, false, false);
    // Negative counts are raised to 0 first, as the cast would turn -1 into a huge unsigned
    // number.
    return {static_cast<unsigned>(std::max(0, done)), static_cast<unsigned>(std::max(0, total))};
}

std::string nn(unsigned i) { return uintToString(i, 2); }

void show(Widget* widget, bool visible) {
    if (widget) widget->setVisible(visible);
}

void showCompletion(Widget& screen, Game* game, bool withComplete) {
    // Without a game the episode counts as unfinished, so the objectives show.
    const bool completed = game && game->isCompleted();
    show(screen.findChild("objectives", true), !completed);
    // Screens with completion widgets of their own pass false and handle those themselves.
    if (withComplete) show(screen.findChild("complete", true), completed);
}

// Data faults of a layout: logged, the screen carries on without them.
void reportMissing(const char* what) {
    ofLogError("EpisodeProgress") << "assertion: " << what << " missing in the layout";
}

}  // namespace

// Reads a number at the start of a label's text: "12 px" gives 12 and "px" gives 0. Values outside
// int are clamped, so "3000000000" gives 2147483647.
int leadingInteger(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin) return 0;
    // Matters where long is wider than int; where both have 32 bits strtol has already clamped the
    // value.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int numberBeforeSlash(const std::string& text) {
    std::string s = text;
    const std::size_t slash = s.find('/');
    // Removes the slash and at most two characters after it, so "7/24" becomes "7". A text without
    // a slash is read as it is.
    if (slash != std::string::npos) s.erase(slash, 3);
    return leadingInteger(s);
}

// Maps progress onto one of n steps, rounding down: with n = 5, 10 of 20 gives 4 * 10 / 20 = 2,
// and 20 of 20 gives the last index, 4. The result stays below n as long as done is not above
// total.
unsigned progressIndex(unsigned n, unsigned done, unsigned total) {
    if (n == 0 || total == 0) return 0;
    // The product is formed in 64 bits so that large counts cannot overflow before the division.
    return static_cast<unsigned>(static_cast<unsigned long long>(n - 1) * done / total);
}

// Spreads progress over a 45 degree arc centred on 0, before normalizing: 0 of 20 gives -22.5, 5
// of 20 gives -11.25, 10 of 20 gives 0 and 20 of 20 gives 22.5. A total of 0 is treated as no
// progress.
float skyVsFiendAngle(unsigned done, unsigned total) {
    const float a = kPi / 4, b = kPi / 8;
    const float share = total > 0 ? static_cast<float>(done) * a / static_cast<float>(total) : 0.0f;
    float degrees = (share - b) * 180.0f / kPi;
    normalizeAngle(degrees);
    return degrees;
}

// --- 20th century ---------------------------------------------------------------------------------

void Layout20thProgress::willAppear() {
    Widget::willAppear();
    Widget* progress = findChild("progress", false);
    if (!progress) {
        reportMissing("progressWidget");
        return;
    }
    Game* game = currentGame(*this);
    static const char* const kDecades[] = {"1900s", "1910s", "1920s", "1930s", "1940s",
                                           "1950s", "1960s", "1970s", "1980s", "1990s"};
    // The index ties a decade to its button, so the order of kDecades must match the numbering of
    // the pos_ widgets.
    for (unsigned i = 0; i < 10; ++i) {
        unsigned total = 0, found = 0;
        if (game)
            for (const auto& [name, element] : game->getElements()) {
                if (!element || element->group != kDecades[i]) continue;
                ++total;
                // An element belongs to the decade's total whether opened or not; a count above 0
                // makes it found.
                if (element->count > 0) ++found;
            }
        if (auto* button = dynamic_cast<KButton*>(progress->findChild("pos_" + nn(i), true)))
            button->setState(found == total ? "complete" : "");
    }
    showCompletion(*this, game, true);
}

// --- Sky versus fiend -----------------------------------------------------------------------------

void LayoutSkyVsFiendProgress::willAppear() {
    Widget::willAppear();
    Game* game = currentGame(*this);
    const auto [done, total] = progressOf(game);
    // Drops the swing of an earlier appearance, which would otherwise run alongside the new one.
    m_swings.clear();
    if (auto* arrow = dynamic_cast<KImage*>(findChild("arrow", true))) {
        const float angle = skyVsFiendAngle(done, total);
        if (angle != arrow->getTransform().rotation()) arrow->setRotation(angle);
        // The arrow swings only while the outcome is open; at either end of the scale it rests.
        if (done != 0 && done != total) {
            const ofPoint& pivot = arrow->getTransform().pivot();
            // An automatic pivot is passed on as (-1, -1, 0) instead of its current coordinates.
            const ofPoint at = arrow->getTransform().isPivotAutomatic() ? ofPoint(-1, -1, 0) : pivot;
            m_swings.add(new EffectorImageRotateSin(arrow, 3.0f, 0.7f, at), true);
        }
    }
    showCompletion(*this, game, true);
}

void LayoutSkyVsFiendProgress::update(double dtMs) {
    Layout::update(dtMs);
    // The swings advance only through this call, as the effector list belongs to this screen.
    m_swings.update(dtMs);
}

// --- Princess -------------------------------------------------------------------------------------

void LayoutPrincessProgress::willAppear() {
    Widget::willAppear();
    m_pairs.clear();
    for (unsigned i = 0;; ++i) {
        Widget* first = findChild("cross_" + nn(i) + "_1", true);
        Widget* second = findChild("cross_" + nn(i) + "_2", true);
        // The first gap ends the search, so the crosses must be numbered without holes and each
        // needs both its _1 and _2 widget.
        if (!first || !second) break;
        m_pairs.emplace_back(first, second);
        // Puts every pair back to its first picture, so a screen shown again after a restart does
        // not keep old marks.
        first->setVisible(true);
        second->setVisible(false);
    }
    Game* game = currentGame(*this);
    const auto [done, total] = progressOf(game);
    if (!m_pairs.empty() && total > 0) {
        // The added 1 turns an index into a number of pairs. With 5 pairs, 0 of 20 already
        // switches one, 10 of 20 switches three and 20 of 20 all five.
        const unsigned k = progressIndex(static_cast<unsigned>(m_pairs.size()), done, total) + 1;
        for (unsigned i = 0; i < k && i < m_pairs.size(); ++i) {
            m_pairs[i].first->setVisible(false);
            m_pairs[i].second->setVisible(true);
        }
    }
    showCompletion(*this, game, true);
}

// --- Angel and demon ------------------------------------------------------------------------------

void LayoutQADProgress::willAppear() {
    Widget::willAppear();
    m_swings.clear();
    auto* angel = dynamic_cast<KImage*>(findChild("angel", true));
    auto* demon = dynamic_cast<KImage*>(findChild("demon", true));
    if (!angel || !demon) return;
    Widget* start = findChild("start_point", true);
    auto* countText = dynamic_cast<Label*>(findChild("count_text", true));
    auto* number1 = dynamic_cast<Label*>(findChild("number_1", true));
    auto* number2 = dynamic_cast<Label*>(findChild("number_2", true));
    // The layout's own label supplies the distance per point; a missing label or one without a
    // leading number gives 0, which also protects the division below.
    const int c = countText ? leadingInteger(countText->getText()) : 0;
    // Without its reference points or with a step of 0 the markers stay where they are.
    if (start && number1 && number2 && c != 0) {
        const float y0 = start->getPosition().y;
        const int n1 = numberBeforeSlash(number1->getText());
        const int n2 = numberBeforeSlash(number2->getText());
        // Screen y grows downwards, so a higher score moves the marker up: a start of 500, a step
        // of 10 and "7/24" give 500 - 70 = 430. Measuring from the start point rather than the
        // present position keeps repeated appearances from adding up.
        angel->setPosition(angel->getPosition().x, y0 - static_cast<float>(n1) * static_cast<float>(c));
        demon->setPosition(demon->getPosition().x, y0 - static_cast<float>(n2) * static_cast<float>(c));
        // Larger steps give a smaller value: 10 gives about 1.26, 20 about 0.63.
        const float f = 4 * kPi / static_cast<float>(c);
        m_swings.add(new EffectorWidgetMoveSin(demon, {f, f, 0}, {kPi, kPi, 0}, {0, 0, 0}), true);
        // Differs from the demon's effector only in the sign of the first x value.
        m_swings.add(new EffectorWidgetMoveSin(angel, {f, f, 0}, {-kPi, kPi, 0}, {0, 0, 0}), true);
    }
    showCompletion(*this, currentGame(*this), true);
}

void LayoutQADProgress::update(double dtMs) {
    Layout::update(dtMs);
    m_swings.update(dtMs);
}

// --- Santa ----------------------------------------------------------------------------------------

void LayoutSantaProgress::updateObjective(Game& game, const std::string& receiver,
                                          const std::vector<std::string>& presents) {
    bool allOpen = true;
    // A single unopened present keeps the receiver at _01; the robot therefore needs all five of
    // its drinks before _02 shows.
    for (const std::string& present : presents) allOpen = allOpen && game.isElementOpen(present);
    show(findChild(receiver + "_01", true), !allOpen);
    show(findChild(receiver + "_02", true), allOpen);
}

void LayoutSantaProgress::willAppear() {
    Widget::willAppear();
    Game* game = currentGame(*this);
    static const std::vector<std::pair<std::string, std::vector<std::string>>> kReceivers = {
        {"zombie", {"Brains present"}},
        {"dragon", {"Gold present"}},
        {"drakula", {"Sunglasses present"}},
        {"cthulhu", {"Sacrifice present"}},
        {"emperor", {"Death star present"}},
        {"robot", {"Rum present", "Absinthe present", "Beer present", "Tequila present", "Vodka present"}},
        {"newton", {"Philosophers stone present"}},
        {"nostradamus", {"Crystall ball present"}},
        {"elvis", {"Guitar present"}},
        {"hero", {"Joker present"}},
    };
    // Without a game the receivers keep the look the layout gave them.
    if (game)
        for (const auto& [receiver, presents] : kReceivers) updateObjective(*game, receiver, presents);
    // Hides the robot as a whole when the game hides adult content, whatever its two state widgets
    // were set to above.
    show(findChild("robot", true), !(game && game->isHideAdult()));
    showCompletion(*this, game, true);
}

// --- Survivor -------------------------------------------------------------------------------------

void LayoutSurvivorProgress::willAppear() {
    Widget::willAppear();
    m_markers.clear();
    Game* game = currentGame(*this);
    const auto [done, total] = progressOf(game);
    const bool finished = done == total;
    Widget* progress = findChild("progress", false);
    Widget* success = findChild("complete_success", false);
    Widget* killed = findChild("complete_killed", false);
    Widget* torture = findChild("complete_torture", false);
    if (!progress || !success || !killed || !torture) {
        // Names only the first missing widget, in the order they are tested.
        reportMissing(!progress ? "progressWidget" : !success ? "complete" : !killed ? "completeDead" : "completeStolen");
        return;
    }
    progress->setVisible(!finished);
    if (finished) {
        // The element the game remembers picks the ending; anything other than the two names
        // below, including nothing, counts as success.
        const std::string last = game ? game->getRememberedElement() : std::string();
        const int ending = last == "Death" ? 1 : last == "Torture" ? 2 : 0;
        success->setVisible(ending == 0);
        killed->setVisible(ending == 1);
        torture->setVisible(ending == 2);
    } else {
        success->setVisible(false);
        killed->setVisible(false);
        torture->setVisible(false);
        for (unsigned i = 0;; ++i) {
            Widget* marker = progress->findChild("pos_" + nn(i), true);
            if (!marker) break;
            // All markers are hidden while collecting, so that exactly one is visible afterwards.
            // With 6 markers, 7 of 20 gives 5 * 7 / 20 = 1, the second marker.
            marker->setVisible(false);
            m_markers.push_back(marker);
        }
        if (!m_markers.empty() && total > 0)
            m_markers[progressIndex(static_cast<unsigned>(m_markers.size()), done, total)]->setVisible(true);
    }
    // False, because this screen's three endings were already chosen above.
    showCompletion(*this, game, false);
}

// --- Registration ---------------------------------------------------------------------------------

namespace {

// Each string is the name its screen is registered under, so renaming a class here must not change
// the string that layouts use.
const FactoryRow kProgressRows[] = {
    {"Layout20thProgress", factoryCreate<Layout20thProgress>},
    {"LayoutSkyVsFiendProgress", factoryCreate<LayoutSkyVsFiendProgress>},
    {"LayoutPrincessProgress", factoryCreate<LayoutPrincessProgress>},
    {"LayoutQADProgress", factoryCreate<LayoutQADProgress>},
    {"LayoutSantaProgress", factoryCreate<LayoutSantaProgress>},
    {"LayoutSurvivorProgress", factoryCreate<LayoutSurvivorProgress>},
};

}  // namespace

void registerEpisodeProgressScreens(Factory& registry) { runFactoryRows(kProgressRows, registry); }
