/*
 * Pins down how the jsonext helpers parse, load and save JSON, and what they report when that goes
 * wrong. A LogCapture collects the log lines and a MemoryDevice stands in for storage, so each
 * case can compare a return value with the message that goes with it. The device has to be
 * installed before a load or save is called.
 */
#include "utils/json/jsonext.h"

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "MemoryDevice.h"

namespace {

using zs::test::LogCapture;
using zs::test::MemoryDevice;
using zs::test::ScopedDevice;

TEST(jsonext, BrokenTextIsLoggedWithWhereAndLine) {
    LogCapture log;
    auto doc = jsonext::parse("{\"a\":1,\n\"b\":12x}", "promo.json");
    EXPECT_TRUE(doc->failed());
    // "a" was read before the fault, yet a failed document gives up its members, so the caller's
    // fallback 5 comes back.
    EXPECT_EQ(doc->child("a").asInt(5), 5);
    EXPECT_TRUE(log.contains("promo.json:2: Bad integer number (byte 12)")) << log.lines().size();

    // Without clearing, the message from the broken text would still be there for the last check.
    log.clear();
    auto good = jsonext::parse("{\"a\":1}", "answer");
    EXPECT_EQ(good->child("a").getInt(), 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST(jsonext, FilesGoThroughTheDevice) {
    MemoryDevice device;
    ScopedDevice installed(&device);
    LogCapture log;
    device.dataFiles["universe/universe.json"] = "{\"planets\":[\"a\",\"b\"],\"sizes\":[3,4]}";
    device.documents["broken.json"] = "{";

    auto data = jsonext::loadDataFile("universe/universe.json");
    EXPECT_EQ(jsonext::stringList(data->child("planets")), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(jsonext::intList(data->child("sizes")), (std::vector<int>{3, 4}));
    EXPECT_TRUE(jsonext::stringList(data->child("missing")).empty());

    auto missing = jsonext::loadDocumentFile("profile.json");
    EXPECT_FALSE(missing->failed());
    EXPECT_TRUE(missing->isEmpty());
    EXPECT_TRUE(log.lines().empty());  // a missing file is not an error

    auto broken = jsonext::loadDocumentFile("broken.json");
    EXPECT_TRUE(broken->failed());
    EXPECT_TRUE(log.contains("broken.json:1: Not all objects/arrays have been properly closed"));

    JsonDocument out("");
    jsonext::addString(out.rootNode(), "name", "default");
    jsonext::addInt(out.rootNode(), "index", 2);
    jsonext::addBool(out.rootNode(), "on", true);
    ASSERT_TRUE(jsonext::saveDocumentFile("profile.json", out));
    EXPECT_EQ(device.documents["profile.json"], "{ \"name\" : \"default\", \"index\" : 2, \"on\" : true }");

    device.failWrites = true;
    EXPECT_FALSE(jsonext::saveDocumentFile("profile.json", out));
    EXPECT_TRUE(log.contains("profile.json: could not be written"));
}

TEST(jsonext, AddKeepsAnExistingMemberOfAnotherType) {
    JsonDocument doc("{\"n\":\"text\"}");
    // "n" already holds a string, so the 4 is dropped and the existing node is returned; only the
    // absent "m" is created.
    JsonNode n = jsonext::addInt(doc.rootNode(), "n", 4);
    EXPECT_EQ(n.getString(), "text");
    EXPECT_EQ(jsonext::addInt(doc.rootNode(), "m", 4).getInt(), 4);
}

}  // namespace
