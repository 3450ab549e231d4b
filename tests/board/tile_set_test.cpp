// The choice of a tile set's picture from "tiles.xml" when the file cannot give the look the player
// chose: what stands in, and what the player is told, once, through the loader's box that names the
// file or the picture at fault.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/kc_resource_loader.h"
#include "engine/service/kc_game.h"
#include "game/board/tile_set.h"
#include "support/test_support.h"

namespace
{
class TILE_SET_TEST : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        KEL::KC_GAME::fGetGame();
        m_saved_loader = kcGAME_RESOURCE_LOADER;
        TEST_SUPPORT::fClearMessageBoxes();
    }
    void TearDown() override { kcGAME_RESOURCE_LOADER = m_saved_loader; }

    // A loader of its own for each case: what one case told, the next may tell again.
    void fNewLoader()
    {
        m_loader = std::make_unique<KEL::KC_RESOURCE_LOADER>();
        kcGAME_RESOURCE_LOADER = m_loader.get();
        TEST_SUPPORT::fClearMessageBoxes();
    }

    // The boxes shown so far, as "caption|text".
    static std::vector<std::string> fBoxes()
    {
        std::vector<std::string> boxes;
        for (const TEST_SUPPORT::RECORDED_MESSAGE_BOX& box : TEST_SUPPORT::fMessageBoxes())
            boxes.push_back(box.m_caption + "|" + box.m_text);
        return boxes;
    }

    KEL::KC_RESOURCE_LOADER* m_saved_loader = nullptr;
    std::unique_ptr<KEL::KC_RESOURCE_LOADER> m_loader;
};

TEST_F(TILE_SET_TEST, AFileThatCannotGiveTheChosenLookIsToldOnceByWhatIsAtFault)
{
    const TILE_SET metrics; // cells of 48 x 64: a picture needs 432 x 384
    const std::map<std::string, KEL::KC_POINT> sizes = {{"a.png", KEL::KC_POINT(432, 384)},
                                                        {"b.png", KEL::KC_POINT(500, 400)},
                                                        {"small.png", KEL::KC_POINT(9, 6)}};
    const TILE_SET::PICTURE_SIZE size_of = [&sizes](const std::string& name)
    {
        auto found = sizes.find(name);
        return found == sizes.end() ? KEL::KC_POINT(0, 0) : found->second;
    };
    const struct
    {
        const char* what;
        const char* xml;
        const char* set_name;
        const char* picture; // what the tiles are drawn from; empty: nothing
        const char* box;     // the one box, or null for none
    } cases[] = {
        {"a file without a set", "<?xml version=\"1.0\"?><tiles/>", "2", "",
         "Cant load content |tiles.xml\nIt names no tile set with a picture (a set with a pic): the tiles "
         "cannot "
         "be drawn."},
        {"no set with a picture", "<tiles><set name='1'/><set name='2' pic=''/></tiles>", "2", "",
         "Cant load content |tiles.xml\nIt names no tile set with a picture (a set with a pic): the tiles "
         "cannot "
         "be drawn."},
        {"the chosen set without its picture", "<tiles><set name='2'/><set name='1' pic='b.png'/></tiles>",
         "2", "b.png",
         "Cant load content |tiles.xml\nIts tile set \"2\" names no picture (pic): the tiles are drawn from "
         "b.png instead."},
        {"the chosen set's picture too small",
         "<tiles><set name='1' pic='small.png'/><set name='2' pic='a.png'/></tiles>", "1", "a.png",
         "Cant load content |small.png\nThe tile picture is 9 x 6 pixels; a tile set needs 432 x 384 at "
         "least; "
         "the tiles are drawn from a.png instead."},
        // A players file may name a set this build does not have: the file is not at fault.
        {"a set the file does not have", "<tiles><set name='1' pic='a.png'/></tiles>", "7", "a.png", nullptr},
        {"the chosen set as it should be",
         "<tiles><set name='1' pic='a.png'/><set name='2' pic='b.png'/></tiles>", "2", "b.png", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fNewLoader();
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.xml));
        // Asked for at every level's start and by the help panel: told at the first.
        for (int time = 0; time < 3; ++time)
            EXPECT_EQ(metrics.fUsablePicture(&document, c.set_name, size_of), c.picture);
        EXPECT_EQ(fBoxes(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>());
    }
}
} // namespace
