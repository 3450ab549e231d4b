// Two builds of the resource tree give identical files, and a rebuild keeps hand-placed files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "resource_tree.h"
#include "support/test_support.h"

using namespace RESOURCE_TREE;

TEST(Determinism, ASecondBuildGivesIdenticalFiles)
{
    std::string work = TEST_SUPPORT::fMakeTempFolder("second_build");
    std::string tree = work + "/Resources";
    auto build = [&]
    {
        return fRun({"env", "PYTHONDONTWRITEBYTECODE=1", "/usr/bin/python3",
                     std::string(VAVADID_TEST_SOURCE_DIR) + "/assets/tools/build_resources.py",
                     std::string(VAVADID_TEST_SOURCE_DIR) + "/assets", tree, work + "/work"});
    };
    ASSERT_EQ(build(), 0);
    // A rebuild over the tree leaves alone what a developer put there by hand.
    {
        std::ofstream(tree + "/cheating.txt") << "on";
    }
    ASSERT_EQ(build(), 0);
    EXPECT_EQ(fReadFile(tree + "/cheating.txt"), "on");
    std::filesystem::remove(tree + "/cheating.txt");
    // Files put into Resources by hand (a developer's cheating.txt) are not the build's.
    std::set<std::string> generated;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree))
        if (entry.is_regular_file())
            generated.insert(std::filesystem::relative(entry.path(), tree).string());
    EXPECT_GT(generated.size(), 50u);
    for (const std::string& name : generated)
        EXPECT_EQ(fReadFile(fResourcesFolder() + "/" + name), fReadFile(tree + "/" + name))
            << name << " differs";
    // The comparison covers the screens' pictures: the plain ones as files, the others inside
    // their archives (an archive is identical only when every member is).
    for (const char* name : {"spl1.jpg", "spl2.jpg", "store_settings.xml", "title_screen_logo.xml",
                             "data/surfaces/title_screen.jpg", "data/surfaces/Dragon_room6.jpg",
                             "data/surfaces/Comic_finish.jpg", "data/surfaces/options/sound_slider.png",
                             "data/buttons/Skill_End.png", "data/buttons/labels/Skill4.png", "data/btns",
                             "data/trophies", "data/particles"})
        EXPECT_TRUE(generated.count(name)) << name;
}
