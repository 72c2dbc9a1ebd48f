/*
 * Lays out the results in two arrangements and keeps them moving. In each form placeResults walks
 * the result list, makes a group picture and an element icon per result, lends them to the tree as
 * raw pointers and gives the motions to the shared effects group, which commonUpdate advances. The
 * form itself keeps ownership, in m_created or m_records, so those lists decide how long the
 * widgets live. Closing runs through didDisappear, which sends the return event as its last step,
 * when the form has finished its own cleanup.
 */
#include "screens/main/LayoutReactionResultForms.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "anim/ActionKinds.h"
#include "anim/ImageEffectors.h"
#include "anim/WidgetEffectors.h"
#include "core/Event.h"
#include "core/Factory.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/MessageBoard.h"
#include "core/StringUtils.h"
#include "core/IAppInterface.h"
#include "kit/ofLog.h"
#include "platform/host/CrtRand.h"
#include "render/ElementImagesManager2.h"
#include "render/ImageManager.h"
#include "screens/main/ElementImage.h"
#include "screens/main/GroupImage.h"
#include "screens/main/GroupImagesManager.h"
#include "screens/main/PaneControllerWidget.h"
#include "ui/KImage.h"
#include "ui/ParticleWidget.h"
#include "ui/WidgetHost.h"

namespace {

const char* const kReturnEvent = "event_return_to_game_from_reaction";

// The largest group picture, each side cut to a whole number.
ofPoint groupPictureSize(const GroupImagesManager* groups) {
    if (!groups) return ofPoint(0, 0, 0);
    return ofPoint(std::floor(groups->groupPictureSize.x), std::floor(groups->groupPictureSize.y), 0);
}

// Gives a zero size while no picture manager is installed, so a caller that divides by a side has
// to check it first.
ofPoint elementIconSize() {
    const ElementImagesManager2* pictures = Installed<ElementImagesManager2>::get();
    return pictures ? pictures->elementSize : ofPoint(0, 0, 0);
}

void showStatusBarPage(Widget& screen, Game* game) {
    auto* statusBar = dynamic_cast<PaneControllerWidget*>(screen.findChild("status_bar", true));
    if (statusBar && game) statusBar->showPage(game->getGameType(), "");
}

// How long the burst on a new element emits (ms): its particles then die out, leaving the picture clear.
constexpr double kNewElementBurstMs = 1200;

// A burst of the new element's particles on its icon; it deletes itself once its particles died,
// else it goes with the icon.
void addNewElementParticles(Widget& screen, Widget* icon, int& counter) {
    // The shared counter gives each burst its own widget name ("0", "1" and so on) within one
    // placeResults call.
    auto particles = std::make_unique<ParticleWidget>(std::to_string(counter++));
    particles->file = screen.getPropertyOr("particleSystemName", "");
    particles->lifetime = kNewElementBurstMs;
    particles->timeLeft = kNewElementBurstMs;
    // The raw pointer is taken before the move, because the unique_ptr is empty once the icon owns
    // the burst.
    ParticleWidget* raw = particles.get();
    icon->addOwnedChild(std::move(particles), 0, true);
    raw->willAppear();
    const ofRectangle bounds = icon->getBounds();
    raw->setPosition(bounds.width / 2, bounds.height / 2);
}

// The group's picture button, made for the screen's tree (it is shown before it joins it); a plain
// widget, logged, while no class is registered for it.
std::unique_ptr<Widget> makeGroupPicture(const std::string& group, GroupImagesManager* groups, const Widget& screen) {
    std::unique_ptr<Widget> picture;
    {
        Widget::HostLoan loan(screen.host());
        picture = Factory::create<Widget>("GroupImage");
    }
    if (!picture) {
        ofLogError("ReactionResult") << "no class \"GroupImage\" for the picture of the group " << group;
        return std::make_unique<Widget>();
    }
    // Shown before it joins the screen: it takes the screen's pictures.
    if (auto* button = dynamic_cast<GroupImage*>(picture.get())) button->setGroupImages(groups);
    // The element lives on the stack just for loadFromXml; the attributes have to be set before
    // that call reads them.
    TiXmlElement element("GroupImage");
    element.SetAttribute("group", group);
    element.SetAttribute("show_text", "1");
    picture->loadFromXml("", &element);
    return picture;
}

void sendReturnEvent(Widget* screen) { sendNamedEvent(::widgetEvents(screen ? screen->host() : nullptr), kReturnEvent, toEventParam(screen), 0); }

// Wraps a cell in quotes and doubles the quotes inside it, so a"b becomes "a""b" and a comma
// within a cell can't be taken for a separator.
std::string quoted(const std::string& cell) {
    std::string out = "\"";
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// --- Landscape ---------------------------------------------------------------------------------

LayoutReactionResultLandscape::~LayoutReactionResultLandscape() = default;

void LayoutReactionResultLandscape::update(double dtMs) { commonUpdate(dtMs); }

void LayoutReactionResultLandscape::willDisappear() {
    Widget::willDisappear();
    if (IAppInterface* ui = IAppInterface::instance()) ui->playSound("element_click");
}

void LayoutReactionResultLandscape::didDisappear() {
    m_created.clear();
    Widget::didDisappear();
    sendReturnEvent(this);
}

void LayoutReactionResultLandscape::drawSelf() { m_effects.draw(); }

void LayoutReactionResultLandscape::onAppPause() { setResumeTarget("Groups"); }

void LayoutReactionResultLandscape::setupShareButtons(const ReactionOutcome& result) {
    // A reaction's result has its sources; an element the game announced has none to share.
    if (Widget* facebook = findChild("facebook_button", true)) facebook->setVisible(!result.sources.empty());
    LayoutReactionResult::setupShareButtons(result);
}

Widget* LayoutReactionResultLandscape::createElementImage(Game::ElementInfo* element) {
    return new ElementImage(element);
}

void LayoutReactionResultLandscape::placeResults(Game* game, Widget* groups, Widget* elements) {
    // Effects hold raw pointers to their targets, so those of an earlier show are dropped before
    // new ones are added.
    m_effects.clear();
    showStatusBarPage(*this, game);
    if (Widget* rainbow = findChild("rainbow", true)) {
        auto* fade = new EffectorWidgetAlpha(rainbow, 0, 1.5f, 0.0f, 0.9f);
        m_effects.add(fade, true);
    }
    if (auto* light = dynamic_cast<KImage*>(findChild("light", true))) {
        m_effects.add(new EffectorWidgetAlpha(light, 0, 1.0f, 0.0f, 1.0f), true);
        m_effects.add(new EffectorImageRotateSpeed(light, 5), true);
    }
    const ofPoint groupSize = groupPictureSize(groupImagesOf(*this));
    const ofPoint iconSize = elementIconSize();
    const float gh = groups->getRect().height;
    // Scales the picture to the height of its strip and keeps its proportions: a 200 by 100
    // picture in a strip 50 high becomes 100 wide. A zero height gives zero width instead of a
    // division by zero.
    const float groupW = groupSize.y > 0 ? groupSize.x * gh / groupSize.y : 0;
    const float eh = elements->getRect().height;
    const float iconW = iconSize.y > 0 ? iconSize.x * eh / iconSize.y : 0;
    // Both strips use the wider of the two widths as their column, which keeps an icon aligned
    // with its group in strips of equal width. With icons 60 wide, groups 100 wide and three
    // results, the columns take 300; in a strip 500 wide they start at 100, and the first icon,
    // centred in its column, at 120.
    const float slotW = std::max(iconW, groupW);
    const float total = static_cast<float>(getResults().size()) * slotW;
    float groupX = (groups->getRect().width - total) / 2;
    float iconX = (elements->getRect().width - total) / 2;
    int particles = 0;
    for (const ResultEntry& result : getResults()) {
        std::unique_ptr<Widget> group = makeGroupPicture(result.element->group, groupImagesOf(*this), *this);
        group->willAppear();
        group->setRect(ofRectangle(groupX + (slotW - groupW) / 2, 0, groupW, gh));
        std::unique_ptr<Widget> icon(createElementImage(result.element));
        icon->setRect(ofRectangle(iconX + (slotW - iconW) / 2, 0, iconW, eh));
        groupX += slotW;
        iconX += slotW;
        // The tree gets a plain pointer here; ownership passes to m_created at the end of the
        // loop. Moving a unique_ptr leaves the widget at its address, so the pointers held by the
        // strips and the effects stay good.
        groups->addChild(group.get(), 0, true);
        elements->addChild(icon.get(), 0, true);
        if (result.isNew) addNewElementParticles(*this, icon.get(), particles);

        auto* drop = new EffectorWidgetMoveTop();
        drop->setDelay(300);
        drop->setDuration(300);
        drop->setTimeModifier(timeSinDiminish);
        drop->setTarget(group.get());
        // It waits off screen through the delay.
        drop->apply(0);
        // Uses the same 300 delay as the drop, so the sound goes with the start of the fall rather
        // than with the opening of the screen. Each result adds its own sound.
        auto* sound = new ActionPlaySound();
        sound->sound = "synthesis_complete";
        sound->setTarget(group.get());
        sound->setDelay(300);
        m_effects.add(drop, true);
        m_effects.add(sound, true);
        // Only the first result can fill an empty title; a name that is already set is kept.
        if (m_titleElementName.empty()) m_titleElementName = result.element->name;
        m_created.push_back(std::move(group));
        m_created.push_back(std::move(icon));
    }
}

// --- Portrait ----------------------------------------------------------------------------------

LayoutReactionResultPortrait::LayoutReactionResultPortrait() = default;

// The ray widgets show m_ray without owning it, so they are destroyed before the picture's
// reference is given back.
LayoutReactionResultPortrait::~LayoutReactionResultPortrait() {
    m_records.clear();
    releaseRay();
}

// May be called repeatedly: a null m_ray means that no reference is held, and clearing it here
// prevents a second release. The release goes by name, so m_rayName must still be the name the
// picture was fetched with.
void LayoutReactionResultPortrait::releaseRay() {
    if (!m_ray) return;
    if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(m_rayName);
    m_ray = nullptr;
}

Widget* LayoutReactionResultPortrait::createElementImage(Game::ElementInfo* element) {
    return new ElementImage(element);
}

void LayoutReactionResultPortrait::onAppPause() { setResumeTarget("Groups"); }

void LayoutReactionResultPortrait::draw() {
    Widget::draw();
    m_effects.draw();
}

void LayoutReactionResultPortrait::update(double dtMs) {
    commonUpdate(dtMs);
    for (Record& record : m_records) {
        if (!record.ray || !record.ray->getImage()) continue;
        // A full turn takes 500 frames (500 times 0.72 is 360); fmod keeps the stored angle below
        // one turn.
        float angle = record.ray->getTransform().rotation() + 0.72f;  // per frame, whatever its length
        angle = std::fmod(angle, 360.0f);
        record.ray->setRotation(angle);
        const float scale = record.ray->getTransform().scale().x;
        // The ray grows from 1 to 1.5 over the first second: 1.25 at 500 ms, 1.5 at 1000 ms. A
        // long frame may overshoot, for instance 1.6 at 1200 ms; the next frame reads that back
        // and holds it at 1.5.
        record.ray->setScale(scale >= 1.5f ? 1.5f : 1.0f + 0.5f * static_cast<float>(m_rayClock / 1000.0));
    }
    // Advanced after the loop, so the first frame still draws the rays at scale 1. All rays share
    // this one clock.
    m_rayClock += dtMs;
}

void LayoutReactionResultPortrait::placeResults(Game* game, Widget* groups, Widget* elements) {
    showStatusBarPage(*this, game);
    // The old picture has to go before m_rayName is overwritten, since releaseRay uses that name.
    releaseRay();
    m_rayName = getPropertyOr("rayName", kDefaultRay);
    if (!m_rayName.empty())
        if (ImageManager* images = Installed<ImageManager>::get()) m_ray = images->getImage(m_rayName);

    const ofPoint groupSize = groupPictureSize(groupImagesOf(*this));
    const ofPoint iconSize = elementIconSize();
    const std::size_t n = getResults().size();
    float w = 0.8f * groupSize.x;
    float h = 0.8f * groupSize.y;
    float row = static_cast<float>(n) * w;
    const ofRectangle groupsRect = groups->getRect();
    const ofRectangle elementsRect = elements->getRect();
    // A row too wide for the strip is shrunk in both directions to fit it. Three pictures 200 wide
    // start at 160 each, a row of 480; in a strip 400 wide the factor is 0.83, which makes each
    // about 133 wide and the row 400. The icons keep their own size and only move closer together.
    if (groupsRect.width < row && row > 0) {
        const float factor = groupsRect.width / row;
        w *= factor;
        h *= factor;
        row = groupsRect.width;
    }
    m_records.clear();
    m_rayClock = 0;
    // Both values are the centre of the first column, not its left edge, so the rectangles below
    // subtract half a width.
    float groupX = (groupsRect.width - row) / 2 + w / 2;
    float iconX = (elementsRect.width - row) / 2 + w / 2;
    Widget* field = findChild("field", true);
    if (!field) field = this;

    for (const ResultEntry& result : getResults()) {
        Record record;
        // Every record gets a ray widget, but only a new element's ray is given a picture; update
        // passes over those without one.
        record.ray = std::make_unique<KImage>();
        field->addChild(record.ray.get(), 100, true);
        record.icon.reset(createElementImage(result.element));
        const ofRectangle iconRect(iconX - iconSize.x / 2, elementsRect.y + elementsRect.height / 2 - iconSize.y / 2,
                                   iconSize.x, iconSize.y);
        record.icon->setRect(iconRect);
        field->addChild(record.icon.get(), 100, true);
        const ofRectangle slot(groupX - w / 2, groupsRect.y + groupsRect.height / 2 - h / 2, w, h);
        record.group = makeGroupPicture(result.element->group, groupImagesOf(*this), *this);
        record.groupName = result.element->group;
        record.group->willAppear();
        // The start lies to the right of the final slot by half the strip's width plus the strip's
        // x: 200 for a strip at 0 that is 400 wide. The shift is the same for every result, so the
        // pictures slide in as one row. It is applied before the picture joins the field, so it
        // begins at the start of the slide.
        ofRectangle from = slot;
        from.x += groupsRect.x + groupsRect.width / 2;
        record.group->setRect(from);
        field->addChild(record.group.get(), 100, true);
        if (result.isNew) {
            ofRectangle rayRect(0, 0, 0, 0);
            record.ray->setImage(m_ray);
            if (m_ray) {
                const ofRectangle image = wholeSubImage(m_ray).rect;
                // Keeps the ray at its picture's own size and on the icon's centre: for an icon
                // 100 wide at x 50 and a picture 200 wide, x is 50 + 50 - 100 = 0.
                rayRect = ofRectangle(iconRect.x + iconRect.width / 2 - image.width / 2,
                                      iconRect.y + iconRect.height / 2 - image.height / 2, image.width, image.height);
            }
            record.ray->setRect(rayRect);
            record.ray->setScale(1);
            record.ray->setAlpha(1);
            // Each ray starts at its own random angle; as update adds the same step to all of
            // them, the differences last. A draw of 16384 gives 180 degrees.
            record.ray->setRotation(static_cast<float>(host::crtRand()) / 32768.0f * 360.0f);
        }
        auto* slide = new EffectorWidgetRectangle();
        slide->setTarget(record.group.get());
        slide->start = from;
        slide->end = slot;
        slide->setDuration(200);
        m_effects.add(slide, true);
        // The slide keeps the raw group pointer, which survives this move because the record hands
        // over the pointer and not the widget.
        m_records.push_back(std::move(record));
        groupX += w;
        iconX += w;
    }

    int particles = 0;
    // Bursts follow the result flags, which are keyed by element name, so each icon has to be
    // found by its name. An icon that isn't a BaseElementImage has no name to compare and gets no
    // burst.
    for (const auto& [name, isNew] : getResultFlags()) {
        if (!isNew) continue;
        for (Record& record : m_records) {
            auto* icon = dynamic_cast<BaseElementImage*>(record.icon.get());
            if (icon && icon->getElementName() == name) addNewElementParticles(*this, record.icon.get(), particles);
        }
    }
}

// The rectangle's text is cut at its commas so that each number becomes a quoted cell of its own.
// Lines are joined by a line break with none at the end, and no records give an empty text.
std::string LayoutReactionResultPortrait::groupsInitialText() const {
    std::string text;
    for (const Record& record : m_records) {
        if (!text.empty()) text += "\n";
        const ofRectangle r = record.group->getRect();
        std::vector<std::string> cells;
        split(cells, rectToString(r), ",", false);
        text += quoted(record.groupName);
        for (const std::string& cell : cells) text += "," + quoted(cell);
    }
    return text;
}

bool LayoutReactionResultPortrait::returnToGame(const std::vector<std::string>& params) {
    for (Record& record : m_records)
        if (record.ray) record.ray->setVisible(false);
    // Stopped before the rectangles are read, so that no slide moves a picture after its place has
    // been posted. The message goes out before the base class starts the return, so it is already
    // on the board by then.
    m_effects.clear();
    if (MessageBoard* board = widgetBoard())
        board->addMessage(kGroupsInitialQueue, groupsInitialText());
    return LayoutReactionResult::returnToGame(params);
}

void LayoutReactionResultPortrait::didDisappear() {
    releaseRay();
    Widget::didDisappear();
    // The records still own these widgets, so they are only taken out of the tree. The records
    // stay filled because the first group's name is needed just below; with no records, no end
    // message is posted.
    for (Record& record : m_records) {
        for (Widget* widget : {record.icon.get(), record.group.get(), static_cast<Widget*>(record.ray.get())})
            if (widget) widget->detachFromParent();
    }
    if (!m_records.empty()) {
        if (MessageBoard* board = widgetBoard())
            board->addMessage(kEndReactionQueue, m_records.front().groupName);
    }
    // Dropped while the records still hold the slides' targets.
    m_effects.clear();
    sendReturnEvent(this);
}
