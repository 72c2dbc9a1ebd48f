#pragma once
// The three hints of the crafting screen, each an invisible widget named after the commodity that
// pays for it: "ha_fifty_fifty" removes about half of the wrong candidates from the screen's
// alphabet (never a recipe element), "ha_show_group" shows the group picture of each recipe
// element in the screen's "groups" row until an element is placed, "ha_show_ele" puts one
// missing recipe element into a random empty slot. The screen makes them when it appears, checks
// that a unit is there, marks a control active and activates it; "HINT_HIDE" (optionally naming
// a control) deactivates. Random draws use rand(), which callers and tests seed. Main thread only.

#include <string>
#include <vector>

#include "core/Event.h"
#include "game/Game.h"
#include "ui/Widget.h"

class AlphabetWidget;
class Artifact;
class ElementSlot;
class ICommodity;

inline constexpr char kEventHintHide[] = "HINT_HIDE";
inline constexpr char kEventArtifactsShowAlphabet[] = "event_artifacts_show_alphabet";

// The crafting screen as the hint controls see it.
class IArtifactsLayout {
public:
    virtual ~IArtifactsLayout() = default;
    // The artifact being crafted; may be null.
    virtual Artifact* getArtifact() = 0;
    virtual std::vector<ElementSlot*> getSlots() = 0;
    // May be null.
    virtual AlphabetWidget* getAlphabet() = 0;
    virtual Widget* getLayout() = 0;
};

class ArtHintControl : public Widget, public EventListener {
public:
    // name: the commodity that pays (looked up now; null when there is none). layout: not owned.
    // opened: the opened elements the control works from, copied now; null for the player's
    // (ArtifactMng::openedElementTable).
    ArtHintControl(const std::string& name, IArtifactsLayout* layout, const Game::ElementMap* opened);
    ~ArtHintControl() override;

    // Listens to "HINT_HIDE".
    void willAppear() override;
    // "HINT_HIDE" naming this control (a text-list event), or naming none, deactivates an active
    // control.
    bool onEvent(Event* event) override;
    virtual void activate() = 0;
    virtual void deactivate() = 0;

    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    ICommodity* getCommodity() const { return m_commodity; }
    IArtifactsLayout* getArtifactsLayout() const { return m_layout; }
    void setArtifactsLayout(IArtifactsLayout* layout) { m_layout = layout; }

    // The opened-element records of the artifact's recipe, in recipe order (a name that is not
    // opened is skipped).
    std::vector<Game::ElementInfo*> getRecipeElements(const Artifact* artifact) const;
    const Game::ElementMap& getOpened() const { return m_opened; }

protected:
    void spendOne();

    Game::ElementMap m_opened;

    IArtifactsLayout* m_layout;  // not owned; the screen outlives its controls
    bool m_active = false;
    ICommodity* m_commodity;  // not owned; null when the commodity does not exist
};

class FiftyFiftyHintControl : public ArtHintControl {
public:
    static constexpr const char* kName = "ha_fifty_fifty";

    // Takes a copy of the opened elements; the alphabet's source starts as all of them.
    explicit FiftyFiftyHintControl(IArtifactsLayout* layout = nullptr, const Game::ElementMap* opened = nullptr);
    ~FiftyFiftyHintControl() override;

    // Starts over from every candidate; listens to "event_artifact_add_hint".
    void willAppear() override;
    // "event_artifact_add_hint" rebuilds the alphabet.
    bool onEvent(Event* event) override;
    // Removes up to half of the remaining entries, never a recipe element; spends one unit when
    // something went. The control does not stay active.
    void activate() override;
    // Every candidate again.
    void deactivate() override;

    // The input less min(size / 2, wrong candidates) random wrong entries; the input as it is
    // without an artifact, without entries or with nothing to remove.
    Game::ElementMap filter(const Game::ElementMap& input) const;

    // What the screen's alphabet lists (its element source).
    static Game::ElementMap getShownElements() { return s_shownElements; }
    const Game::ElementMap& getFilteredElements() const { return m_filteredElements; }

private:
    void rebuildAlphabet();

    Game::ElementMap m_filteredElements;
    static Game::ElementMap s_shownElements;
};

class GroupHintControl : public ArtHintControl {
public:
    static constexpr const char* kName = "ha_show_group";
    explicit GroupHintControl(IArtifactsLayout* layout = nullptr, const Game::ElementMap* opened = nullptr);
    ~GroupHintControl() override;
    // A group picture per recipe element in the children of "groups"; spends one unit; stays
    // active until deactivated.
    void activate() override;
    // The pictures go.
    void deactivate() override;
};

class ElementHintControl : public ArtHintControl {
public:
    static constexpr const char* kName = "ha_show_ele";
    explicit ElementHintControl(IArtifactsLayout* layout = nullptr, const Game::ElementMap* opened = nullptr);
    // One missing recipe element into a random empty slot, spending one unit; nothing when no
    // slot is empty or nothing is missing.
    void activate() override;
    void deactivate() override {}
};
