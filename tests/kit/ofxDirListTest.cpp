/*
 * Checks directory listings against a temporary folder: order, skipped names, the extension filter
 * and a missing folder.
 */
#include "kit/ofxDirList.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

TEST(ofxDirList, ListsByNameSkippingDotNamesAndFilteringExtensions) {
    zs::test::TempDir dir;
    dir.write("b.xml", "");
    dir.write("a.XML", "");
    dir.write("c.txt", "");
    dir.write(".hidden.xml", "");
    dir.write("sub/x.txt", "");

    ofxDirList all;
    // Four entries: the dot name is left out, and sub counts once without its contents.
    ASSERT_EQ(all.listDir(dir.path()), 4);
    EXPECT_EQ(all.getName(0), "a.XML");
    EXPECT_EQ(all.getName(3), "sub");
    EXPECT_TRUE(all.isFolder(3));
    EXPECT_EQ(all.getPath(1), dir.path() + "/b.xml");

    ofxDirList xmlOnly;
    xmlOnly.allowExt("xml");
    // The filter ignores case, and a trailing slash is accepted.
    ASSERT_EQ(xmlOnly.listDir(dir.path() + "/"), 3);  // a.XML, b.xml, and the folder
    EXPECT_EQ(xmlOnly.getName(1), "b.xml");

    ofxDirList none;
    EXPECT_EQ(none.listDir(dir.file("missing")), 0);
}
