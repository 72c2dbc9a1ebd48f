#pragma once
// The credits ("LayoutCredits"): an endless show of slides inside the child "stage", two per
// entry of "credits/credits.xml" (a reaction of the entry's two elements, then its names), the
// entry's elements being those of the credits' own catalogue "credits/elements.xml" (layout
// folder). Also the product id line ("product_id"), the feedback button ("feedback_please",
// opens the support page) and the panel of the maker's other games ("game_banners", shown while
// "social_net_show_zibble_universe" is a non-zero number). Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/LogicElementInfo.h"
#include "screens/menus/CreditsSlides.h"
#include "ui/KButton.h"
#include "ui/Layout.h"

class ElementImagesManager2;

class LayoutCredits : public Layout, public KButtonDelegate {
public:
    static constexpr const char* kCreditsFile = "credits/credits.xml";
    static constexpr const char* kElementsFile = "credits/elements.xml";

    // Builds the product id from the device's answers.
    LayoutCredits();
    ~LayoutCredits() override;

    void willAppear() override;
    void didDisappear() override;
    // The layout's update; a finished slide gives way to the next (the first after the last).
    void update(double dtMs) override;
    void buttonClicked(KButton* button) override;

    // Appends the slides of the file's entries: a reaction and a name slide for every entry with
    // "xml", "title", "e1", "e2" and a "Name" whose "create_if" (when given) holds, read through
    // host's device and settings (null: the defaults of WidgetHost.h).
    static void readCreditsFile(const std::string& text, const std::string& path, ElementImagesManager2* pictures,
                                std::map<std::string, Game::ElementInfo*>* elements,
                                std::vector<std::unique_ptr<Credits::Base>>& slides, WidgetHost* host = nullptr);

    const std::string& productId() const { return m_productId; }
    const std::vector<std::unique_ptr<Credits::Base>>& slides() const { return m_slides; }
    Credits::Base* currentSlide() const;

private:
    void showSlide(Credits::Base* slide);

    std::vector<std::unique_ptr<Credits::Base>> m_slides;  // each a child of the stage only while current
    std::size_t m_current = 0;
    Widget* m_stage = nullptr;  // child, not owned
    LogicElementTable m_catalogue;
    std::map<std::string, Game::ElementInfo> m_elements;
    std::map<std::string, Game::ElementInfo*> m_elementPointers;
    std::string m_productId;
};
