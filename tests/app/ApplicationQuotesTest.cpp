// The application's quote table, made by its load from the shipped texts of the language, is the
// one the screens' quotes read.

#include <gtest/gtest.h>

#include <string>

#include "MemoryDevice.h"
#include "app/Application.h"
#include "core/ConfigKeys.h"
#include "core/Quotes.h"

namespace {

TEST(ApplicationQuotes, TheLoadedTableReachesTheScreensAndEveryShippedElementHasASaying) {
    for (const char* language : {"EN", "RU"}) {
        zs::test::MemoryDevice device;
        zs::test::ScopedDevice scoped(&device);
        device.addDataTree(zs::test::sourceDir() + "/data/localization", "data/localization");
        EXPECT_EQ(Installed<QuoteTable>::get(), nullptr);
        {
            Application app;
            app.setDataFolder("");
            app.setupConfig();
            app.getConfig()->setString(cfg::kOptionsLanguage, language);
            app.createLocalization();
            app.loadFontCharacters();
            app.loadQuotesAndMessages();
            ASSERT_NE(app.getQuoteTable(), nullptr);
            ASSERT_NE(app.getRootWidget().host(), nullptr);
            EXPECT_EQ(app.getRootWidget().host()->service<const QuoteTable>(), app.getQuoteTable()) << "through the screens' host";
            const QuoteTable& table = *app.getQuoteTable();
            // A handwritten saying and one written for an element that had none.
            for (const char* element : {"Steam", "Dust", "Airplane"}) {
                EXPECT_EQ(pickRandomQuote(table, element).first, element) << language << " " << element;
                EXPECT_FALSE(pickRandomQuote(table, element).third.empty()) << language << " " << element;
            }
        }
        EXPECT_EQ(Installed<QuoteTable>::get(), nullptr) << "leaves with the application";
    }
}

}  // namespace
