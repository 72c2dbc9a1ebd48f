// A library opened on first use: the first of its names that loads, functions bound by name with
// their own types, and a missing library or function answered with a reason instead of a crash.
#include "platform/host/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

TEST(SharedLibrary, TheFirstNameThatLoadsIsOpenedAndItsFunctionsBoundWithTheirTypes) {
    host::SharedLibrary library{"libzs-no-such-library.so.9", "libm.so.6"};
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(library.bind(cosine, "cos")) << library.error();
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_TRUE(library.open());

    int (*missing)(int) = reinterpret_cast<int (*)(int)>(1);
    EXPECT_FALSE(library.bind(missing, "zs_no_such_function"));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(library.error().find("zs_no_such_function"), std::string::npos) << library.error();
}

TEST(SharedLibrary, ALibraryThatIsNowhereIsAnsweredWithEveryNameTried) {
    host::SharedLibrary library{"libzs-no-such-library.so.9", "libzs-nor-this.so.1"};
    EXPECT_FALSE(library.open());
    EXPECT_FALSE(library.open()) << "asked again, the same answer";
    EXPECT_NE(library.error().find("libzs-no-such-library.so.9"), std::string::npos) << library.error();
    EXPECT_NE(library.error().find("libzs-nor-this.so.1"), std::string::npos) << library.error();
    void (*f)() = nullptr;
    EXPECT_FALSE(library.bind(f, "anything"));
    EXPECT_EQ(f, nullptr);
}

TEST(SharedLibrary, ThreadsAskingAtOnceOpenItOnce) {
    host::SharedLibrary library{"libm.so.6"};
    std::vector<std::thread> threads;
    std::vector<int> opened(8, 0);
    for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { opened[i] = library.open() ? 1 : 0; });
    for (std::thread& t : threads) t.join();
    for (int o : opened) EXPECT_EQ(o, 1);
}

}  // namespace
