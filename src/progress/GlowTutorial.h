#pragma once
// The glow tutorials of the free-to-play edition, in which every reaction costs light from the
// pentagram. They are invisible widgets that screens add to themselves when their layouts load:
// GlowTutorialOne and GlowTutorialThree on the portrait groups screen, GlowTutorialTwoAHalf on
// the shop. Shown in the free-to-play edition, a tutorial starts unless its settings key says it
// is done; the shop's, the first time the shop is visited after the light ran out
// ("glow_end_count" 1), points at the item that sells light. Progress lives in settings, where
// the pentagram counts its run-outs. Main thread only.

#include <memory>
#include <string>

#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "core/Factory.h"
#include "game/Pentagram.h"
#include "progress/TutorialPopup.h"
#include "ui/Widget.h"

class Config;

// Adds 1 to "glow_end_count" in the settings; nothing for null.
void incrementGlowEndCount(Config* settings);

class GlowTutorialBase : public Widget {
public:
    explicit GlowTutorialBase(const std::string& name);

    // Starts the tutorial in the free-to-play edition unless isDone.
    void didAppear() override;
    virtual void start() {}
    // "glow_tutorial_one", "glow_tutorial_two_a_half" or "glow_tutorial_three".
    virtual std::string settingsKey() const = 0;

    // The settings key's text is a decimal number other than 0 ("true" is not).
    bool isDone() const;
    // "glow_end_count" of the settings (0 for null), and the same plus 1 stored back.
    static unsigned getGlowEndCount(const Config* settings);
    static void incrementGlowEndCount(Config* settings);
};

// Serves a dialog about the emptied light (none opens it yet): puts the light's icon in its
// "slot" and "0%" in its "power".
class GlowTutorialOne : public GlowTutorialBase, public DialogDelegate {
public:
    GlowTutorialOne();
    std::string settingsKey() const override { return "glow_tutorial_one"; }
    void dialogDidShow(Dialog* dialog, int dialogId) override;
};

class GlowTutorialTwoAHalf : public GlowTutorialBase, public EventListener {
public:
    GlowTutorialTwoAHalf();
    ~GlowTutorialTwoAHalf() override;

    void didDisappear() override;
    // Once, at "glow_end_count" 1: the arrow at the light item of the current layout.
    void start() override;
    std::string settingsKey() const override { return "glow_tutorial_two_a_half"; }
    // A shop item touched or bought takes the arrow away.
    bool onEvent(Event* event) override;
    // The landscape arrow stands on the screen, not in the list: it follows the item when the
    // list scrolls.
    void update(double dtMs) override;

    TutorialPopup& popup() { return m_popup; }
    const std::string& itemName() const { return m_itemName; }

private:
    TutorialPopup m_popup;
    std::string m_itemName;
    Widget* m_pointedAt = nullptr;  // the landscape arrow's item while it shows; a child of the shop
    ofPoint m_pointedFrom;          // the item's place on the screen when the arrow was placed
};

// Serves a box offering the quests (left button) or the shop (right button); none opens it yet.
class GlowTutorialThree : public GlowTutorialBase, public DialogDelegate {
public:
    GlowTutorialThree();
    std::string settingsKey() const override { return "glow_tutorial_three"; }
    void dialogDidClose(Dialog* dialog, int dialogId) override;
};

// For this title's own short game id ("zs") only: the groups screen gets GlowTutorialOne and
// GlowTutorialThree, the shop GlowTutorialTwoAHalf, each once (owned, z 2000). Null does nothing.
void addGlowTutorialsToGroups(Widget* layout);
void addGlowTutorialToShop(Widget* layout);

// "GlowTutorialOne", "GlowTutorialTwoAHalf", "GlowTutorialThree".
void registerGlowTutorialClasses(Factory& registry = Factory::instance());
