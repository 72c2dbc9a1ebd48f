/*
 * Picks a quote for a reaction and lays out its text and author as one block that fades in.
 * setReaction turns the reaction into lookup keys and chooseQuote tries them in order; fitText
 * then measures the labels and arrangeTexts places them from those measurements. The measured
 * widths and block height are shared members, so fitting has to come before arranging. The effects
 * started at the end advance only through update.
 */
#include "screens/main/QuoteWidget.h"

#include <algorithm>

#include "anim/WidgetEffectors.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "ui/Label.h"
#include "ui/WidgetHost.h"

namespace {

const QuoteTable& quoteTable(const WidgetHost* host) {
    // Static because a reference to it is returned; without a table from the host, lookups run on
    // this empty one.
    static const QuoteTable kNone;
    const QuoteTable* table = widgetService<const QuoteTable>(host);
    return table ? *table : kNone;
}

}  // namespace

void QuoteWidget::update(double dtMs) {
    Widget::update(dtMs);
    m_effects.update(dtMs);
}

void QuoteWidget::setReaction(JsonDocument& result, const std::map<std::string, bool>& resultFlags) {
    std::vector<std::string> sources;
    for (JsonNode source : result.child("sources").children()) sources.push_back(source.getString());
    setReaction(result.child("game").getString(), sources, resultFlags);
}

void QuoteWidget::setReaction(const std::string& game, const std::vector<std::string>& sources,
                              const std::map<std::string, bool>& resultFlags) {
    m_quoteKeys.clear();
    std::string forward, backward;
    for (const std::string& s : sources) forward += s;
    for (auto it = sources.rbegin(); it != sources.rend(); ++it) backward += *it;
    // The order is the priority. Sources "fire" and "water" in game "a" give "firewater",
    // "waterfire", "a_firewater" and "a_waterfire", so a quote without the game prefix wins over
    // one with it.
    m_quoteKeys = {forward, backward, game + "_" + forward, game + "_" + backward};
    m_resultNames.clear();
    for (const auto& [name, isNew] : resultFlags) m_resultNames.push_back(name);
    chooseQuote();
}

void QuoteWidget::chooseQuote() {
    m_textLabel = dynamic_cast<Label*>(findChild("quote_text", true));
    m_authorLabel = dynamic_cast<Label*>(findChild("quote_author", true));
    // Both labels are required; if either is missing, the previous quote stays as it was.
    if (!m_textLabel || !m_authorLabel) return;
    const QuoteTable& table = quoteTable(host());
    m_quote = StringTriple();
    bool found = false;
    for (const std::string& key : m_quoteKeys) {
        m_quote = pickRandomQuote(table, key);
        // An empty first field means that no quote was found; second holds the text and third the
        // author.
        if (!m_quote.first.empty()) {
            found = true;
            break;
        }
    }
    // The names of the results are tried only after each source key has failed.
    if (!found) m_quote = pickRandomQuoteForKeys(table, m_resultNames);
    if (!m_quote.first.empty() && m_quote.second.size() > kMaxTextBytes)
        m_quote.second = m_quote.second.substr(0, kMaxTextBytes) + "...";
    fitText();
    arrangeTexts();
}

void QuoteWidget::applyTexts() {
    if (m_textLabel) {
        m_textLabel->setText(false, m_quote.second);
        // Going back to the layout's rectangle makes each fit start from the same place; the
        // second pass in fitText would otherwise build on the size left by the first.
        m_textLabel->setRect(m_textLabel->getXmlRect());
        m_textLabel->fitSizeToChildren(true);
        m_textWidth = m_textLabel->getRect().width;
        m_blockHeight = m_textLabel->getRect().height;
    }
    if (m_authorLabel) {
        m_authorLabel->setText(false, m_quote.third);
        const ofRectangle xml = m_authorLabel->getXmlRect();
        m_authorLabel->setRect(xml);
        m_authorLabel->fitSizeToChildren(true);
        const float textHeight = m_textLabel ? m_textLabel->getRect().height : 0.0f;
        m_authorLabel->setPosition(xml.x, xml.y + textHeight);
        m_authorWidth = m_authorLabel->getRect().width;
        // The author counts one and a half times to include a gap of half its height above it: a
        // text of 80 and an author of 20 make a block of 110.
        m_blockHeight += 1.5f * m_authorLabel->getRect().height;
    }
}

void QuoteWidget::fitText() {
    m_textWidth = m_blockHeight = m_authorWidth = 0;
    // The larger attempt is made afresh for each quote, as an earlier long one may have left the
    // label on "font".
    if (m_textLabel && m_textLabel->getFontName() != "medium") m_textLabel->setFont("medium");
    applyTexts();
    Widget* container = findChild("quote_container", true);
    if (container && container->getRect().height < m_blockHeight) {
        if (m_textLabel) m_textLabel->setFont("font");
        applyTexts();
    }
}

void QuoteWidget::arrangeTexts() {
    // Effects of an earlier quote act on these same labels and must go before new ones are added.
    m_effects.clear();
    const float w = std::max(m_textWidth, m_authorWidth);
    Widget* container = findChild("quote_container", true);
    const float top = container ? (container->getRect().height - m_blockHeight) / 2 : 0.0f;
    if (m_textLabel) {
        ofRectangle r = m_textLabel->getRect();
        // Widens the label around its own centre: 100 wide at x 50 with w 160 moves to x 20, and
        // the centre stays at 100.
        r.x += (r.width - w) / 2;
        r.width = w;
        if (container) r.y = top;
        m_textLabel->setRect(r);
        addAppearEffects(m_textLabel, 500, 500);
    }
    if (m_authorLabel) {
        ofRectangle r = m_authorLabel->getRect();
        r.x += (r.width - w) / 2;
        r.width = w;
        // In a container 200 high, a block of 110 starts at 45; with a text of 80 and an author of
        // 20 the author sits at 45 + 80 + 10 = 135 and ends at 155, the block's end.
        if (container && m_textLabel) r.y = top + m_textLabel->getRect().height + r.height / 2;
        m_authorLabel->setRect(r);
        addAppearEffects(m_authorLabel, 600, 500);
    }
}

void QuoteWidget::addAppearEffects(Label* label, double delayMs, double durationMs) {
    // The constructor is given seconds, while setDelay and setDuration are given the milliseconds
    // unchanged.
    auto* fade = new EffectorWidgetAlpha(label, static_cast<float>(delayMs / 1000.0),
                                         static_cast<float>(durationMs / 1000.0), 0.0f, 1.0f);
    fade->setDelay(delayMs);
    fade->setDuration(durationMs);
    fade->setTimeModifier(timeSinDiminish);
    auto* sway = new EffectorWidgetMoveSin(label, ofPoint(0.15f, 0, 0), ofPoint(-15, 0, 0), ofPoint(0, 0, 0));
    m_effects.add(fade, true);
    m_effects.add(sway, true);
    // Hides the label at once, so that it does not show during the delay before its fade begins.
    label->setAlpha(0);
}
