#include <gtest/gtest.h>

#include "platform/Resources.h"
#include "support/TestSupport.h"

namespace {

TEST(FilesTest, BatchedWritesReplaceTheirTargetsOnlyWhenTheBatchEnds) {
    TestSupport::TempDir dir;
    const std::string a = dir.File("a.txt"), b = dir.File("b.txt");
    ASSERT_TRUE(Host::Files::WriteTextAtomic(a, "old a"));
    {
        Host::Files::WriteBatch batch;
        EXPECT_TRUE(Host::Files::WriteTextAtomic(a, "new a"));
        EXPECT_TRUE(Host::Files::WriteTextAtomic(b, "first b"));
        EXPECT_TRUE(Host::Files::WriteTextAtomic(b, "second b"));
        EXPECT_EQ(Host::Files::ReadText(a).value_or(""), "old a");  // a crash here keeps the old save
        EXPECT_FALSE(Host::Files::Exists(b));
    }
    EXPECT_EQ(Host::Files::ReadText(a).value_or(""), "new a");
    EXPECT_EQ(Host::Files::ReadText(b).value_or(""), "second b");
    EXPECT_FALSE(Host::Files::Exists(a + ".tmp"));
}

}  // namespace
