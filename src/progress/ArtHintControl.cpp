/*
 * Implements three hints for an artifact screen: thinning out the alphabet, showing the groups of
 * the recipe's elements, and placing one missing element in a slot. They take the current artifact
 * from the layout, compare its recipe with the opened elements, change the screen and spend one
 * unit of the commodity that bears the control's name. The base class handles hiding: on the hide
 * event an active control is told to undo its effect. The fifty-fifty control instead rebuilds the
 * alphabet on an event of its own and keeps its result in a static map.
 */
#include "progress/ArtHintControl.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/IApplication.h"
#include "core/ICommodity.h"
#include "progress/ArtifactMng.h"
#include "screens/main/AlphabetWidget.h"
#include "screens/main/ElementImage.h"
#include "screens/main/ElementSlot.h"
#include "screens/main/GroupImage.h"
#include "ui/WidgetHost.h"

// One set for all instances, outliving them: the constructor and deactivate put the full opened
// set back, activate stores the reduced one.
Game::ElementMap FiftyFiftyHintControl::s_shownElements;

namespace {

ICommodity* commodityNamed(const std::string& name) {
    IApplication* app = IApplication::instance();
    ICommodityManager* goods = app ? app->getCommodityManager() : nullptr;
    return goods ? goods->getCommodity(name) : nullptr;
}

}  // namespace

// --- ArtHintControl ----------------------------------------------------------------------------

ArtHintControl::ArtHintControl(const std::string& name, IArtifactsLayout* layout, const Game::ElementMap* opened)
    : Widget(name),
      m_opened(opened ? *opened : ArtifactMng::openedElementTable()),
      m_layout(layout),
      m_commodity(commodityNamed(name)) {
    setVisible(false);
}

ArtHintControl::~ArtHintControl() {
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

void ArtHintControl::willAppear() {
    Widget::willAppear();
    widgetEvents().addListener(kEventHintHide, this);
}

bool ArtHintControl::onEvent(Event* event) {
    if (!event || event->name != kEventHintHide) return false;
    // A name (the first text of a text-list event) limits the hiding to that control.
    const std::vector<std::string>* texts = eventTexts(event);
    if (texts && !texts->empty() && (*texts)[0] != getName()) return false;
    if (m_active) {
        // Cleared before deactivate, so a second hide event finds nothing to undo.
        m_active = false;
        deactivate();
    }
    return false;
}

// Keeps the recipe's order and repeats but leaves out elements not opened, so the result can be
// shorter than the recipe. Callers must expect null records.
std::vector<Game::ElementInfo*> ArtHintControl::getRecipeElements(const Artifact* artifact) const {
    std::vector<Game::ElementInfo*> records;
    if (!artifact) return records;
    for (const std::string& name : artifact->elements) {
        auto it = m_opened.find(name);
        if (it != m_opened.end()) records.push_back(it->second);
    }
    return records;
}

void ArtHintControl::spendOne() {
    if (m_commodity) m_commodity->spend(1);
}

// --- Fifty-fifty -------------------------------------------------------------------------------

FiftyFiftyHintControl::FiftyFiftyHintControl(IArtifactsLayout* layout, const Game::ElementMap* opened)
    : ArtHintControl(kName, layout, opened) {
    m_filteredElements = m_opened;
    s_shownElements = m_opened;
}

FiftyFiftyHintControl::~FiftyFiftyHintControl() = default;

void FiftyFiftyHintControl::willAppear() {
    Widget::willAppear();  // not the controls' own: this one never hears "HINT_HIDE"
    // Starts from the full set again, so the halving does not carry over from one appearance to
    // the next.
    m_filteredElements = m_opened;
    widgetEvents().addListener(kEventArtifactAddHint, this);
}

bool FiftyFiftyHintControl::onEvent(Event* event) {
    if (event && event->name == kEventArtifactAddHint) rebuildAlphabet();
    return false;
}

void FiftyFiftyHintControl::rebuildAlphabet() {
    if (AlphabetWidget* alphabet = m_layout ? m_layout->getAlphabet() : nullptr) alphabet->rebuild();
}

// Removes random elements but keeps the opened recipe ones: they are taken out first, the rest is
// thinned, then they are put back. Ten elements with three from the recipe: 7 are left, min(5, 7)
// = 5 go, and 2 + 3 = 5 are returned. The next pass on those five removes 2 and returns the 3; the
// one after has min(1, 0) = 0 and returns its input unchanged. Without an artifact the input also
// comes back as it is.
Game::ElementMap FiftyFiftyHintControl::filter(const Game::ElementMap& input) const {
    Artifact* artifact = m_layout ? m_layout->getArtifact() : nullptr;
    if (!artifact || input.empty()) return input;
    const std::size_t size0 = input.size();
    Game::ElementMap copy = input;
    std::size_t recipeCount = 0;
    for (const std::string& name : artifact->elements) {
        if (m_opened.count(name) == 0) continue;
        recipeCount += copy.erase(name);
    }
    const std::size_t n = std::min(size0 / 2, size0 - recipeCount);
    if (n == 0) return input;
    for (std::size_t i = 0; i < n && !copy.empty(); ++i) {
        auto it = copy.begin();
        std::advance(it, static_cast<std::size_t>(std::rand()) % copy.size());
        copy.erase(it);
    }
    for (const std::string& name : artifact->elements) {
        auto it = m_opened.find(name);
        if (it != m_opened.end()) copy[name] = it->second;
    }
    return copy;
}

void FiftyFiftyHintControl::activate() {
    const std::size_t before = m_filteredElements.size();
    m_filteredElements = filter(m_filteredElements);
    s_shownElements = m_filteredElements.empty() ? m_opened : m_filteredElements;
    rebuildAlphabet();
    // Charged only when the set shrank; a pass that found nothing to remove is free.
    if (m_filteredElements.size() < before) spendOne();
    sendNamedEvent(widgetEvents(), kEventArtifactsShowAlphabet, toEventParam(this), 0);
    m_active = false;
}

void FiftyFiftyHintControl::deactivate() {
    // m_filteredElements keeps its reduced set, so another activation before the next willAppear
    // thins it further.
    s_shownElements = m_opened;
    rebuildAlphabet();
}

// --- Group hint --------------------------------------------------------------------------------

GroupHintControl::GroupHintControl(IArtifactsLayout* layout, const Game::ElementMap* opened)
    : ArtHintControl(kName, layout, opened) {}

GroupHintControl::~GroupHintControl() = default;

void GroupHintControl::activate() {
    Widget* screen = m_layout ? m_layout->getLayout() : nullptr;
    Widget* groups = screen ? screen->findChild("groups", true) : nullptr;
    const std::vector<Game::ElementInfo*> records = getRecipeElements(m_layout ? m_layout->getArtifact() : nullptr);
    if (groups) {
        const std::vector<Widget*> children = groups->getChildren();
        // Opened recipe element i goes to child i, and a surplus on either side is ignored.
        // Emptying the child first keeps a repeated hint from stacking pictures; a null record
        // leaves its child empty.
        for (std::size_t i = 0; i < records.size() && i < children.size(); ++i) {
            Widget* child = children[i];
            child->removeAllChildren();
            if (!records[i]) continue;
            const std::string group = records[i]->group;
            auto picture = child->makeForTree<GroupImage>(group, group, groupImagesOf(*child));  // shown before it is attached
            picture->setShowText(false);
            picture->setSize(child->getBounds());
            picture->willAppear();
            child->addOwnedChild(std::move(picture), 0, true);
        }
    }
    spendOne();
}

void GroupHintControl::deactivate() {
    Widget* screen = m_layout ? m_layout->getLayout() : nullptr;
    Widget* groups = screen ? screen->findChild("groups", true) : nullptr;
    if (!groups) return;
    for (Widget* child : std::vector<Widget*>(groups->getChildren())) child->removeAllChildren();
}

// --- Element hint ------------------------------------------------------------------------------

ElementHintControl::ElementHintControl(IArtifactsLayout* layout, const Game::ElementMap* opened)
    : ArtHintControl(kName, layout, opened) {}

void ElementHintControl::activate() {
    m_active = false;  // one-shot: nothing for "HINT_HIDE" to undo
    Artifact* artifact = m_layout ? m_layout->getArtifact() : nullptr;
    if (!artifact) return;
    const std::vector<ElementSlot*> slots = m_layout->getSlots();
    // A right element in a slot crosses off one occurrence: for a recipe of water, water, fire
    // with one water placed, water and fire stay missing. A wrong element crosses off nothing but
    // still occupies its slot.
    std::vector<std::string> missing = artifact->elements;
    std::vector<std::size_t> empty;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Widget* element = slots[i] ? slots[i]->getElement() : nullptr;
        if (!slots[i]) continue;
        if (!element) {
            empty.push_back(i);
            continue;
        }
        auto it = std::find(missing.begin(), missing.end(), element->getName());
        if (it != missing.end()) missing.erase(it);
    }
    // Nothing is spent when no slot is free or no element is missing. Past this point both lists
    // hold something, so the remainders below cannot divide by zero.
    if (empty.empty() || missing.empty()) return;
    const std::string name = missing[static_cast<std::size_t>(std::rand()) % missing.size()];
    const std::size_t index = empty[static_cast<std::size_t>(std::rand()) % empty.size()];
    auto it = m_opened.find(name);
    // A recipe element that is not opened can still be the one picked; it has no record, so its
    // image is made from the name alone.
    Widget* icon = it != m_opened.end() && it->second ? new ElementImage(it->second, name) : new ElementImage(name, name);
    slots[index]->setElement(icon);
    spendOne();
}
