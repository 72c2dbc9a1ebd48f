/*
 * Loads small layouts holding one Quote widget with a text and an author label, feeds it reactions
 * as JSON, and checks which quote it picks and how it lays the labels out. Quotes reach the widget
 * through the host: the tests fill a table that the host offers by pointer, so entries added after
 * loading still count. The order is fixed: build the tree, give the root its host, let it appear,
 * then set the reaction and read the labels. Animations advance when a test updates the root.
 */
#include "screens/main/QuoteWidget.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "anim/WidgetEffectors.h"
#include "core/JsonDocument.h"
#include "platform/host/CrtRand.h"
#include "screens/main/ReactionScreenClasses.h"
#include "ui/BasicWidgetTestSupport.h"
#include "ui/Label.h"

using namespace zs::test;

namespace {

// The fixture's host with the quote table the screen's tree reaches.
class QuotesHost : public TestHost {
public:
    // The provider hands out the pointer itself, so the table must outlive the host.
    explicit QuotesHost(const QuoteTable* table) : m_table(table) {
        offered().offer<const QuoteTable>([this] { return m_table; });
    }

private:
    const QuoteTable* m_table;  // not owned
};

class QuoteWidgetTest : public BasicWidgetFixture {
protected:
    // The classes must be registered before the first load, since the layouts name the widget by
    // its Quote tag.
    QuoteWidgetTest() { registerReactionScreenClasses(Factory::instance()); }

    // Each call replaces root, so widgets and labels obtained from an earlier call are gone. The
    // default labels share the centre 200: 100 + 200 / 2 for the text and 50 + 300 / 2 for the
    // author.
    QuoteWidget* make(const std::string& containerHeight = "200", const std::string& textWidth = "200",
                      const std::string& authorWidth = "300") {
        root = load(R"(<Widget><Quote name="quote"><Widget name="quote_container" width="400" height=")" +
                    containerHeight + R"("><Text name="quote_text" x="100" y="10" width=")" + textWidth +
                    R"(" height="40" font="medium"/><Text name="quote_author" x="50" y="60" width=")" + authorWidth +
                    R"(" height="20"/></Widget></Quote></Widget>)",
                    "quote" + std::to_string(++m_files) + ".xml");
        root->setHost(&quotesHost);
        auto* quote = dynamic_cast<QuoteWidget*>(root->findChild("quote", true));
        EXPECT_NE(quote, nullptr);
        root->willAppear();
        return quote;
    }
    Label* label(const char* name) { return dynamic_cast<Label*>(root->findChild(name, true)); }
    void show(QuoteWidget* quote, const std::string& json, const std::map<std::string, bool>& flags = {}) {
        JsonDocument document(json);
        quote->setReaction(document, flags);
    }

    QuoteTable table;
    QuotesHost quotesHost{&table};
    // Declared after the host and the table, so the tree is destroyed before them.
    std::unique_ptr<Widget> root;

private:
    int m_files = 0;
};

TEST_F(QuoteWidgetTest, PairKeysAreTriedInBothOrdersThenUnderTheGameName) {
    table["main_waterfire"] = {{"main_waterfire", "Steam rises.", "Tobin"}};
    QuoteWidget* quote = make();
    show(quote, R"({"game":"main","sources":["fire","water"]})");
    EXPECT_EQ(quote->quoteKeys(),
              (std::vector<std::string>{"firewater", "waterfire", "main_firewater", "main_waterfire"}));
    EXPECT_EQ(label("quote_text")->getText(), "Steam rises.");
    EXPECT_EQ(label("quote_author")->getText(), "Tobin");
    // Adds an entry under the first key while the last key still has its own: the search stops at
    // the first match.
    table["firewater"] = {{"firewater", "First key wins.", ""}};
    show(quote, R"({"game":"main","sources":["fire","water"]})");
    EXPECT_EQ(label("quote_text")->getText(), "First key wins.");
}

TEST_F(QuoteWidgetTest, WithoutAPairQuoteAResultElementsQuoteOrTheGeneralOneIsShown) {
    // A fixed seed makes any random pick come out the same in each run.
    host::crtSrand(7);
    table["Steam"] = {{"Steam", "About steam.", "A"}};
    table[""] = {{"", "General.", "B"}};
    QuoteWidget* quote = make();
    // No sources means no pair to look up, so Steam's quote is tried before the general one.
    show(quote, R"({"game":"main"})", {{"Steam", true}});
    EXPECT_EQ(quote->quoteKeys(), (std::vector<std::string>{"", "", "main_", "main_"}));
    EXPECT_EQ(label("quote_text")->getText(), "About steam.");
    show(quote, R"({"game":"main","sources":["a","b"]})", {{"Unknown", true}});
    EXPECT_EQ(label("quote_text")->getText(), "General.");
}

TEST_F(QuoteWidgetTest, TextsLongerThanTheLimitAreCutWithAnEllipsis) {
    QuoteWidget* quote = make();
    // A cut text keeps 1020 bytes and adds three dots, 1023 in all; the literal 1020 below has to
    // follow the constant if that changes.
    for (std::size_t length : {std::size_t{1020}, std::size_t{1021}}) {
        table["ab"] = {{"ab", std::string(length, 'x'), ""}};
        show(quote, R"({"sources":["a","b"]})");
        const std::string expected =
            length > QuoteWidget::kMaxTextBytes ? std::string(1020, 'x') + "..." : std::string(length, 'x');
        EXPECT_EQ(quote->quote().second, expected) << length;
    }
}

TEST_F(QuoteWidgetTest, BothLabelsTakeTheWiderWidthCentredAndFadeInOneAfterTheOther) {
    table["ab"] = {{"ab", "Text", "Author"}};
    QuoteWidget* quote = make();
    show(quote, R"({"sources":["a","b"]})");
    // Both accessors keep the layout's widths while the label rects are widened to 300.
    EXPECT_FLOAT_EQ(quote->textWidth(), 200);
    EXPECT_FLOAT_EQ(quote->authorWidth(), 300);
    Label* text = label("quote_text");
    Label* author = label("quote_author");
    EXPECT_FLOAT_EQ(text->getRect().width, 300);
    EXPECT_FLOAT_EQ(text->getRect().x, 50);  // the former centre 200 kept
    EXPECT_FLOAT_EQ(author->getRect().width, 300);
    EXPECT_FLOAT_EQ(author->getRect().x, 50);
    // Block 40 + 1.5 x 20 = 70 centred in 200: the text at 65, the author below it and half its height.
    EXPECT_FLOAT_EQ(quote->blockHeight(), 70);
    EXPECT_FLOAT_EQ(text->getRect().y, 65);
    EXPECT_FLOAT_EQ(author->getRect().y, 65 + 40 + 10);
    EXPECT_FLOAT_EQ(text->getAlpha(), 0);
    EXPECT_FLOAT_EQ(author->getAlpha(), 0);
    // The text's fade starts before 550, the author's between 550 and 650; by 1650 both are done.
    root->update(550);
    EXPECT_GT(text->getAlpha(), 0);
    EXPECT_FLOAT_EQ(author->getAlpha(), 0);
    root->update(100);
    EXPECT_GT(author->getAlpha(), 0);
    root->update(1000);
    EXPECT_FLOAT_EQ(text->getAlpha(), 1);
    EXPECT_FLOAT_EQ(author->getAlpha(), 1);
    // The sway keeps running: 2 fades gone, 2 sways left.
    EXPECT_EQ(quote->effects().size(), 2u);
}

TEST_F(QuoteWidgetTest, ABlockTallerThanTheContainerSwitchesTheTextToTheSmallerFont) {
    table["ab"] = {{"ab", "Text", "Author"}};
    QuoteWidget* fits = make("200");
    show(fits, R"({"sources":["a","b"]})");
    EXPECT_EQ(label("quote_text")->getFontName(), "medium");
    // The same block of 70 does not fit in 50. The author's font stays as the layout left it,
    // unset.
    QuoteWidget* tall = make("50");
    show(tall, R"({"sources":["a","b"]})");
    EXPECT_EQ(label("quote_text")->getFontName(), "font");
    EXPECT_EQ(label("quote_author")->getFontName(), "");
}

TEST_F(QuoteWidgetTest, WithoutItsLabelsNothingIsChosen) {
    table["ab"] = {{"ab", "Text", "Author"}};
    // Loaded directly because make() writes both labels; here quote_author is absent.
    root = load(R"(<Widget><Quote name="quote"><Text name="quote_text"/></Quote></Widget>)");
    auto* quote = dynamic_cast<QuoteWidget*>(root->findChild("quote", true));
    root->willAppear();
    show(quote, R"({"sources":["a","b"]})");
    EXPECT_EQ(quote->quote().second, "");
    EXPECT_EQ(label("quote_text")->getText(), "");
}

}  // namespace
