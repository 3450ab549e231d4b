// Two builds of the resource tree give identical files.
#include <gtest/gtest.h>

#include <filesystem>

#include "resource_tree.h"
#include "support/test_support.h"

using namespace RESOURCE_TREE;

TEST(Determinism, ASecondBuildGivesIdenticalFiles)
{
    std::string work = TEST_SUPPORT::fMakeTempFolder("second_build");
    std::string tree = work + "/Resources";
    ASSERT_EQ(fRun({"env", "PYTHONDONTWRITEBYTECODE=1", "/usr/bin/python3",
                    std::string(VAVADID_TEST_SOURCE_DIR) + "/assets/tools/build_resources.py",
                    std::string(VAVADID_TEST_SOURCE_DIR) + "/assets", tree, work + "/work"}),
              0);
    std::set<std::string> first, second;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fResourcesFolder()))
        if (entry.is_regular_file())
            first.insert(std::filesystem::relative(entry.path(), fResourcesFolder()).string());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree))
        if (entry.is_regular_file())
            second.insert(std::filesystem::relative(entry.path(), tree).string());
    EXPECT_EQ(first, second);
    for (const std::string& name : first)
        EXPECT_EQ(fReadFile(fResourcesFolder() + "/" + name), fReadFile(tree + "/" + name)) << name << " differs";
}
