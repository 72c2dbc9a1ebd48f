#pragma once
// The quote of the reaction result screen ("Quote"): a saying stored for the combined pair (in
// either order, also under the game's name), else for one of the result elements, with its
// author. The texts are measured, set in a smaller font when they do not fit "quote_container",
// centred in it, faded in one after the other and left swaying slowly. Its labels are the
// children "quote_text" and "quote_author". Quotes come from the quote table of the tree's host
// (the application's); without one every pick is empty. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "anim/base/EffectorGroup.h"
#include "core/Quotes.h"
#include "ui/Widget.h"

class JsonDocument;
class Label;

class QuoteWidget : public Widget {
public:
    // Longer quote texts are cut there and end in "...".
    static constexpr std::size_t kMaxTextBytes = 1020;

    QuoteWidget() = default;
    explicit QuoteWidget(const std::string& name) : Widget(name) {}

    // The widget, then its fades and sways by the same step.
    void update(double dtMs) override;

    // The result message and the result screen's names of the result elements (name -> new).
    void setReaction(JsonDocument& result, const std::map<std::string, bool>& resultFlags);
    // As above, from the game's name and the reaction's sources.
    void setReaction(const std::string& game, const std::vector<std::string>& sources,
                     const std::map<std::string, bool>& resultFlags);

    const std::vector<std::string>& quoteKeys() const { return m_quoteKeys; }
    const StringTriple& quote() const { return m_quote; }
    float textWidth() const { return m_textWidth; }
    float authorWidth() const { return m_authorWidth; }
    float blockHeight() const { return m_blockHeight; }
    EffectorGroup& effects() { return m_effects; }

private:
    void chooseQuote();
    void fitText();
    void applyTexts();
    void arrangeTexts();
    void addAppearEffects(Label* label, double delayMs, double durationMs);

    float m_textWidth = 0;
    float m_blockHeight = 0;
    float m_authorWidth = 0;
    std::vector<std::string> m_resultNames;
    std::vector<std::string> m_quoteKeys;
    Label* m_textLabel = nullptr;    // not owned: a child
    Label* m_authorLabel = nullptr;  // not owned: a child
    StringTriple m_quote;
    EffectorGroup m_effects;
};
