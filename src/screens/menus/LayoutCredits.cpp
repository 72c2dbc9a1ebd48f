/*
 * Runs the credits as an endless loop of slides, where each accepted entry of the credits file
 * gives a reaction slide followed by a stage slide. willAppear reads the elements and the slides
 * when they are not loaded yet and puts the first slide on the stage widget; update swaps a
 * finished slide for the next. The slides belong to m_slides and are only lent to the stage, so
 * each one is detached when its turn or the screen ends.
 */
#include "screens/menus/LayoutCredits.h"

#include <tinyxml.h>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/ExpressionParser.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "core/IApplication.h"
#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"
#include "online/net/Networking.h"
#include "render/ElementImagesManager2.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"
#include "ui/WidgetXmlSymbolResolver.h"

LayoutCredits::LayoutCredits() = default;

// The slide on the stage must leave the tree before m_slides destroys it, or the stage would still
// list a deleted widget.
LayoutCredits::~LayoutCredits() {
    if (Credits::Base* slide = currentSlide()) slide->detachFromParent();
}

// Null when there are no slides, which callers take as nothing to show.
Credits::Base* LayoutCredits::currentSlide() const {
    return m_current < m_slides.size() ? m_slides[m_current].get() : nullptr;
}

void LayoutCredits::readCreditsFile(const std::string& text, const std::string& path, ElementImagesManager2* pictures,
                                    std::map<std::string, Game::ElementInfo*>* elements,
                                    std::vector<std::unique_ptr<Credits::Base>>& slides, WidgetHost* host) {
    TiXmlDocument document;
    ofxParseXmlText(document, text);
    if (document.Error()) {
        ofLogError("Credits") << path << ":" << document.ErrorRow() << ": " << document.ErrorDesc();
        return;
    }
    const TiXmlElement* root = document.FirstChildElement("Credits");
    if (!root) return;
    for (const TiXmlElement* entry = root->FirstChildElement("Credit"); entry; entry = entry->NextSiblingElement("Credit")) {
        const std::string condition = xmlAttrString(entry, "create_if", "");
        if (!condition.empty()) {
            WidgetXmlSymbolResolver resolver(nullptr, host);
            ExpressionParser parser(&resolver);
            // An entry whose condition is false is skipped as a whole; one without a condition is
            // always considered.
            if (!parser.evaluate(condition)) continue;
        }
        const std::string xml = xmlAttrString(entry, "xml", ""), title = xmlAttrString(entry, "title", "");
        const std::string e1 = xmlAttrString(entry, "e1", ""), e2 = xmlAttrString(entry, "e2", "");
        std::vector<std::string> names;
        for (const TiXmlElement* name = entry->FirstChildElement("Name"); name; name = name->NextSiblingElement("Name"))
            names.push_back(xmlAttrString(name, "value", ""));
        // An entry lacking any of these parts adds no slide at all, which keeps the slides in
        // pairs: three complete entries make six slides, with the reactions at 0, 2 and 4.
        if (xml.empty() || title.empty() || e1.empty() || e2.empty() || names.empty()) continue;
        slides.push_back(std::make_unique<Credits::Reaction>(pictures, elements, e1, e2));
        slides.push_back(std::make_unique<Credits::Stage>(xml, title, std::move(names)));
    }
}

void LayoutCredits::willAppear() {
    Layout::willAppear();
    auto* pictures = Installed<ElementImagesManager2>::get();
    IApplication* app = IApplication::instance();
    // An empty catalogue means not read yet, so later appearances skip this. The pointer table is
    // made last because it refers to the entries of m_elements, which the copy fills.
    if (m_catalogue.elements.empty()) {
        readElements(widgetLayoutPath(kElementsFile), m_catalogue);
        copyElementsToGameElements(m_elements, m_catalogue.elements);
        makeElementPointerTable(m_elementPointers, m_elements);
        // The show's elements may have pictures the loaded sheet lacks: loading again adds them.
        if (pictures) pictures->load("elements/elements.xml");
    }
    m_stage = findChild("stage", false);
    // A failed read leaves the list empty, so the next appearance tries again.
    if (m_slides.empty()) {
        std::string text;
        Device* device = widgetDevice();
        // The game's read-only files lie in the data folder's "data/".
        const std::string name = std::string("data/") + kCreditsFile;
        const std::string path = app ? app->getDataPath(name) : name;
        if (device && device->readDataFile(path, text))
            readCreditsFile(text, path, pictures, &m_elementPointers, m_slides, this->host());
        else
            ofLogError("Credits") << path << ": cannot be read";
    }
    // Each appearance starts the show from the first slide, wherever it stopped before.
    m_current = 0;
    if (Credits::Base* slide = currentSlide()) showSlide(slide);
    if (auto* feedback = dynamic_cast<KButton*>(findChild("feedback_please", true))) feedback->setDelegate(this);
    // Read as it appears: only then does it have its tree's device.
    if (Device* device = widgetDevice())
        m_productId = device->getVersion() + "/" + device->getRevision() + "/" + device->getGameTypeText() + "/" +
                      device->getShortGameID() + "/" + device->getPlatform() + "/" + device->getStore() + "/" +
                      device->getUDID();
    if (auto* id = dynamic_cast<Label*>(findChild("product_id", true))) id->setText(false, m_productId);
    if (Widget* banners = findChild("game_banners", false)) {
        Config* config = widgetSettings();
        bool number = false;
        const unsigned value = config ? parseUInt(config->getString(cfg::kSocialNetShowZibbleUniverse), &number) : 0;
        // The banners need a setting that parses as a number other than 0: "1" shows them, while
        // "0", text that is no number, or missing settings hide them.
        banners->setVisible(number && value != 0);
    }
}

void LayoutCredits::showSlide(Credits::Base* slide) {
    if (!m_stage || !slide) return;
    m_stage->addChild(slide, 0, true);
    // The slide gets the full stage area before willAppear, so its size is already known when it
    // prepares itself.
    slide->setRect(m_stage->getBounds());
    slide->willAppear();
}

void LayoutCredits::update(double dtMs) {
    Layout::update(dtMs);
    Credits::Base* slide = currentSlide();
    if (!slide || !m_stage || !slide->isFinished()) return;
    // The old slide leaves the stage before the next is added, so the two never share it. The
    // index wraps around: after slide 5 of six comes slide 0.
    slide->detachFromParent();
    m_current = (m_current + 1) % m_slides.size();
    Credits::Base* next = currentSlide();
    showSlide(next);
    // With a single slide, next is the same object and has just appeared again, so it must not be
    // told that it disappeared.
    if (next != slide) slide->didDisappear();
    next->didAppear();
    // Layout::update has already run for this frame, so the new slide gets its first step here
    // instead of standing still for one frame.
    next->update(dtMs);
}

void LayoutCredits::didDisappear() {
    if (Credits::Base* slide = currentSlide()) {
        slide->didDisappear();
        // Without this the slide would still be on the stage when the next appearance adds the
        // first one.
        slide->detachFromParent();
    }
    Layout::didDisappear();
}

void LayoutCredits::buttonClicked(KButton* button) {
    if (!button || button->getName() != "feedback_please") return;
    // The address is read at the click, so a setting changed while the screen is open takes
    // effect.
    Config* config = widgetSettings();
    std::string address = config ? config->getString(cfg::kSupportUrl) : std::string();
    WidgetHost* host = this->host();
    Networking* net = widgetService<Networking>(host);
    address += "?" + (net ? net->commonQuery() : std::string());
    if (Device* device = widgetDevice()) device->openUrl(address);
}
