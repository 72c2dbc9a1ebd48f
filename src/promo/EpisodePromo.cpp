/*
 * Supplies promo tiles with entries from one shared list and reports when a tile is seen or
 * clicked. The operator's reload() turns the manager's promo records into entries, and a tile
 * takes one through nextPromo() each time it appears, fills its child widgets from it and counts
 * itself as a user of the manager's data. update() then times how long the tile's centre stays in
 * the window, and buttonClicked() opens the entry's link. Disappearing drops the entry before the
 * data is given up.
 */
#include "promo/EpisodePromo.h"

#include <tinyxml.h>

#include "core/Factory.h"
#include "core/JsonNode.h"
#include "render/ScreenScaler.h"
#include "ui/KImage.h"
#include "ui/Label.h"
#include "ui/WidgetTransform.h"

EpisodePromoOperator::EpisodePromoOperator(PromoManager& manager) : PromoOperator(manager) { reload(); }

EpisodePromoOperator& EpisodePromoOperator::instance() {
    // An installed operator wins; the static one is built only when a call finds none, and its
    // constructor already runs reload().
    if (auto* installed = Installed<EpisodePromoOperator>::get()) return *installed;
    static EpisodePromoOperator op(PromoManager::instance());
    return op;
}

int EpisodePromoOperator::kindOf(const std::string& promoType) {
    if (promoType == "episodes_all") return 1;
    if (promoType == "episodes_episodes") return 2;
    if (promoType == "episodes_quests") return 3;
    if (promoType == "episodes_puzzles") return 4;
    return 0;
}

void EpisodePromoOperator::reload() {
    // Destroys the old entries, so a pointer got from nextPromo() must not be used across a
    // reload.
    m_entries.clear();
    for (const char* type : {"episodes_all", "episodes_episodes", "episodes_quests", "episodes_puzzles"}) {
        for (PromoRecord* record : manager().getPromos(type)) {
            auto entry = std::make_unique<EpisodePromoEntry>();
            entry->record = record;
            entry->kind = kindOf(record->promoType);
            // The callback picks items by type and name together; an item matching none of the
            // four pairs is ignored, and a field without an item keeps its default.
            readPromo(*record, entry->verticalPriority, entry->horizontalPriority,
                      [&](const PromoItem& item, const JsonNode& node) {
                          if (item.type == "file" && item.name == "episode_promo_image") {
                              entry->image = findPromoFile(*record, node);
                          } else if (item.type == "url" && item.name == "promo_link") {
                              readPromoLink(node, entry->link, entry->target);
                          } else if (item.type == "text" && item.name == "episode_promo_header") {
                              entry->header = node.child("text").asString("");
                          } else if (item.type == "text" && item.name == "episode_promo_body") {
                              entry->body = node.child("text").asString("");
                          }
                      });
            m_entries.push_back(std::move(entry));
        }
    }
    orderPromoEntries(m_entries);
    // The rotation starts from the id at the back of the ordered list. An empty list leaves the
    // previous id in place.
    if (!m_entries.empty()) m_lastId = m_entries.back()->record->id;
}

EpisodePromoEntry* EpisodePromoOperator::nextPromo(int kind) {
    const PromoManager& owner = manager();
    return nextInRotation<EpisodePromoEntry>(m_entries, m_lastId, [&](const EpisodePromoEntry& e) {
        // A tile of kind 3 accepts entries of kinds 3 and 1 but not 2 or 4. A tile of kind 0 has
        // no menu of its own and lives on the kind 1 entries.
        return (e.kind == kind || e.kind == 1) && PromoEntry::isReady(e, owner);
    });
}

// --- The tile --------------------------------------------------------------------------------

EpisodePromoWidget::~EpisodePromoWidget() {
    // Covers a tile destroyed between willAppear() and didDisappear(); m_holding keeps the user
    // count from being lowered twice.
    if (m_holding) op().manager().removeDataUser();
}

EpisodePromoOperator& EpisodePromoWidget::op() const {
    return m_operator ? *m_operator : EpisodePromoOperator::instance();
}

void EpisodePromoWidget::loadFromXml(const std::string& filePath, const TiXmlElement* element) {
    Widget::loadFromXml(filePath, element);
    // The attribute may be absent, and a null pointer must not reach the std::string parameter of
    // kindOf(), so it becomes kind 0 here.
    const char* type = element ? element->Attribute("promo_type") : nullptr;
    const int kind = type ? EpisodePromoOperator::kindOf(type) : 0;
    // "episodes_all" names no menu of its own: such a tile asks for kind 0.
    m_kind = kind == 1 ? 0 : kind;
}

void EpisodePromoWidget::willAppear() {
    Widget::willAppear();
    m_entry = op().nextPromo(m_kind);
    if (!m_entry) {
        setVisible(false);
    } else {
        setVisible(true);
        // A child that is absent or of another class makes the cast null and is skipped, so a
        // layout may leave out any of the four parts. An empty text or a picture that does not
        // load leaves that child as it was.
        if (auto* image = dynamic_cast<KImage*>(findChild("promo_image", true)); image && m_entry->image)
            if (ScalingImage* loaded = m_picture.set(op().manager().cachePath(m_entry->image->localName)))
                image->setImage(loaded);
        if (auto* header = dynamic_cast<Label*>(findChild("promo_header", true)); header && !m_entry->header.empty())
            header->setText(false, m_entry->header);
        if (auto* body = dynamic_cast<Label*>(findChild("promo_body", true)); body && !m_entry->body.empty())
            body->setText(false, m_entry->body);
        if (auto* button = dynamic_cast<KButton*>(findChild("promo_button", true))) button->setDelegate(this);
    }
    // Every appearance holds the data, with or without an entry, to match didDisappear.
    if (!m_holding) {
        // Guarded by m_holding, so a second willAppear() without a didDisappear() between them
        // still adds one user.
        op().manager().addDataUser();
        m_holding = true;
    }
    m_visibleTime = 0;
    m_shownSent = false;
}

void EpisodePromoWidget::update(double dtMs) {
    Widget::update(dtMs);
    if (m_shownSent) return;
    const ofRectangle b = getBounds();
    // The centre is taken in the tile's own coordinates and carried through the global transform,
    // so the test follows scrolling and scaling parents. A tile half outside the window still
    // counts while its centre is inside.
    const ofPoint design = affineTransformPoint(ofPoint(b.x + b.width / 2, b.y + b.height / 2), getGlobalTransform());
    const ofRectangle window = ScreenScaler::instance().wholeWindowInDesign();
    const bool inWindow = design.x >= window.x && design.y >= window.y && design.x <= window.x + window.width &&
                          design.y <= window.y + window.height;
    if (!inWindow) {
        // Leaving the window discards the time gathered: 0.3 s inside, a moment outside and 0.3 s
        // inside again is not a showing.
        m_visibleTime = 0;
        return;
    }
    m_visibleTime += static_cast<float>(dtMs / 1000.0);
    if (m_visibleTime < kShownAfter) return;
    // Set even when there is no entry, which ends the measuring until the next appearance. With 16
    // ms frames this is reached on the 32nd frame inside, at 0.512 s.
    m_shownSent = true;
    if (m_entry) op().manager().sendPromoStat("promo_2_0_episode_promo_showed", m_entry->link, &m_entry->target);
}

void EpisodePromoWidget::buttonClicked(KButton* /*button*/) {
    if (!m_entry) return;
    openPromoLink(m_entry->link);
    op().manager().sendPromoStat("promo_2_0_episode_promo_click", m_entry->link, &m_entry->target);
}

void EpisodePromoWidget::didDisappear() {
    Widget::didDisappear();
    // The entry is valid only while the data is held, so the pointer goes before the hold does; a
    // late click then finds null and does nothing.
    m_entry = nullptr;
    if (m_holding) {
        m_holding = false;
        op().manager().removeDataUser();
    }
}

void registerEpisodePromoClasses(Factory& registry) {
    registry.registerClass("EpisodePromoWidget", factoryCreate<EpisodePromoWidget>);
}
