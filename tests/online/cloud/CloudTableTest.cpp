#include "online/cloud/CloudTable.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <clocale>
#include <string>

namespace {

TEST(CloudTable, HeadersAreSortedWithLengthOnlyForABody) {
    const auto get = cloud::makeTableHeaders("acct.table.test", 0, 1'797'335'564);
    std::string names;
    for (const auto& [name, value] : get) names += name + ";";
    EXPECT_EQ(names,
              "Accept;Accept-Charset;Content-Type;DataServiceVersion;Host;If-None-Match;MaxDataServiceVersion;"
              "x-ms-date;x-ms-version;");
    EXPECT_EQ(get.at("If-None-Match"), "");
    EXPECT_EQ(get.at("Host"), "acct.table.test");
    EXPECT_EQ(get.at("x-ms-version"), "2012-02-12");
    EXPECT_EQ(get.count("Authorization"), 0u);
    const auto put = cloud::makeTableHeaders("acct.table.test", 1234, 1'797'335'564);
    EXPECT_EQ(put.at("Content-Length"), "1234");
    EXPECT_EQ(put.size(), get.size() + 1);
}

TEST(CloudTable, DateIsUtcInEnglishWhateverTheLocale) {
    // 2026-12-15 11:52:44 UTC
    EXPECT_EQ(cloud::makeTableDate(1'797'335'564), "Tue, 15 Dec 2026 11:52:44 GMT");
    EXPECT_EQ(cloud::makeTableDate(0), "Thu, 01 Jan 1970 00:00:00 GMT");
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "ru_RU.UTF-8") || std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        EXPECT_EQ(cloud::makeTableDate(1'797'335'564), "Tue, 15 Dec 2026 11:52:44 GMT");
    }
    std::setlocale(LC_ALL, before.c_str());
}

TEST(CloudTable, AtomEntryIsOneDocumentWithEscapedProperties) {
    const std::string properties =
        cloud::makeEntityKeyProperties("7", "1007", "3.1<58>&") + cloud::makeProperty("d:platform", "P\"C'");
    const std::string entry = cloud::makeAtomEntry("acct.table.test", "/T(PartitionKey='7',RowKey='1007')", properties);
    EXPECT_EQ(entry.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?><entry ", 0), 0u);
    EXPECT_EQ(entry.find('\n'), std::string::npos);
    EXPECT_NE(entry.find("<updated>2013-05-08T10:52:33.7618995Z</updated>"), std::string::npos);
    EXPECT_NE(entry.find("<id>https://acct.table.test/T(PartitionKey=&apos;7&apos;,RowKey=&apos;1007&apos;)</id>"),
              std::string::npos);
    EXPECT_NE(entry.find(cloud::kTimestampProperty), std::string::npos);
    TiXmlDocument document;
    document.Parse(entry.c_str());
    ASSERT_FALSE(document.Error()) << document.ErrorDesc();
    const TiXmlElement* props = document.RootElement()->FirstChildElement("content")->FirstChildElement("m:properties");
    ASSERT_NE(props, nullptr);
    EXPECT_STREQ(props->FirstChildElement("d:version")->GetText(), "3.1<58>&");
    EXPECT_STREQ(props->FirstChildElement("d:platform")->GetText(), "P\"C'");
    EXPECT_STREQ(props->FirstChildElement("d:RowKey")->GetText(), "1007");
}

TEST(CloudTable, SaveIsCutIntoPartsAndJoinedUntilAGap) {
    struct Case {
        std::size_t length;
        int parts;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{30720, 1}, Case{30721, 2}, Case{61441, 3}}) {
        std::string base64(c.length, 'A');
        for (std::size_t i = 0; i < c.length; ++i) base64[i] = "ABCDEFGHIJ"[i % 10];
        const std::string parts = cloud::makeSaveParts(base64);
        int count = 0;
        for (std::size_t at = parts.find("<d:save"); at != std::string::npos; at = parts.find("<d:save", at + 1))
            ++count;
        EXPECT_EQ(count, c.parts) << c.length;
        TiXmlDocument document;
        document.Parse(("<m:properties>" + parts + "</m:properties>").c_str());
        EXPECT_EQ(cloud::joinSaveParts(document.RootElement()), base64) << c.length;
    }
    const std::string two = cloud::makeSaveParts(std::string(30721, 'Q'));
    EXPECT_NE(two.find("<d:save1>Q</d:save1>"), std::string::npos);

    TiXmlDocument gap;
    gap.Parse("<p><d:save>AB</d:save><d:save1>CD</d:save1><d:save3>EF</d:save3></p>");
    EXPECT_EQ(cloud::joinSaveParts(gap.RootElement()), "ABCD") << "a d:save3 after the gap is not read";
    TiXmlDocument empty;
    empty.Parse("<p><d:save>AB</d:save><d:save1></d:save1><d:save2>EF</d:save2></p>");
    EXPECT_EQ(cloud::joinSaveParts(empty.RootElement()), "AB");
    EXPECT_EQ(cloud::joinSaveParts(nullptr), "");
}

TEST(CloudTable, KeysTablesAndEntityPaths) {
    EXPECT_EQ(cloud::getFacebookKeys("1007"), (std::pair<std::string, std::string>{"7", "1007"}));
    EXPECT_EQ(cloud::getFacebookKeys(""), (std::pair<std::string, std::string>{}));
    EXPECT_EQ(cloud::facebookTable("ZibbleSkyPlanet"), "ZibbleSkyFacebookSaves");
    EXPECT_EQ(cloud::facebookTable("ZibbleFiend"), "ZibbleFiendFacebookSaves");
    EXPECT_EQ(cloud::debugTable("ZibbleSky"), "ZibbleSkyDebugSaves");
    EXPECT_EQ(cloud::entityPath("T", "7", "1007"), "/T(PartitionKey='7',RowKey='1007')");
    // a key cannot end the literal, add a query or break the request line
    EXPECT_EQ(cloud::entityPath("T", "'", "a' or 1 ?x=y&z #/ \r\n"),
              "/T(PartitionKey='%27%27',RowKey='a%27%27%20or%201%20%3Fx%3Dy%26z%20%23%2F%20%0D%0A')");
    EXPECT_EQ(cloud::entityPath("T", "", ""), "/T(PartitionKey='',RowKey='')");
}

}  // namespace
