// Store items built from the game's own catalogue and texts in the running
// game: the offered level with its price, heading and description, the
// fully improved item that is disabled and not drawn, inert slots, moving an
// item to another level, and a picture of a few items drawn by themselves.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/kc_font.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/resources/kc_string_table.h"
#include "engine/service/kc_game.h"
#include "game/data/player_profile.h"
#include "game/screens/localised_texts.h"
#include "game/screens/store_item.h"
#include "screen_run_fixture.h"

namespace
{
// Loads the game's own catalogue and starts a new player for every test. Each built item writes
// the catalogue element it matched into m_found, which the tests read after construction.
class StoreItemRun : public SCREEN_RUN
{
  protected:
    void SetUp() override
    {
        SCREEN_RUN::SetUp();
        // The rest needs the running game from the base fixture, so stop when that was skipped or
        // failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_catalogue.load_file(STORE_ITEM::fCataloguePath().c_str()));
        m_profile->fResetPlayer(L"Ann");
    }
    std::unique_ptr<STORE_ITEM> fItem(int32_t type, const char* id, float x = 200.0f, float y = 200.0f)
    {
        return std::make_unique<STORE_ITEM>(type, *m_profile, m_catalogue, m_found, 2, 0.0f, 0.0f, x, y, id);
    }
    // The vertices one item's draw sends to the renderer, inside a frame of its own.
    int64_t fVerticesDrawn(STORE_ITEM& item)
    {
        KEL::KC_RENDER_DEVICE* renderer = kcGAME_RENDERER;
        renderer->fBeginFrame();
        // Flushing before reading the counter keeps vertices queued earlier in the frame out of
        // this item's count.
        renderer->fFlush();
        const int64_t before = renderer->fGetFrameStats().m_vertices;
        item.fDraw(m_manager->m_font_bold.get(), m_manager->m_font_regular.get(), 0.0f, 0.0f);
        renderer->fFlush();
        // After the second flush the difference holds only the item's vertices, and 0 means the
        // item drew nothing.
        const int64_t drawn = renderer->fGetFrameStats().m_vertices - before;
        renderer->fEndFrame();
        return drawn;
    }

    pugi::xml_document m_catalogue;
    pugi::xml_node m_found;
};

TEST_F(StoreItemRun, ABonusImprovedThreeTimesIsOfferedAtLevelFourWithItsPriceAndTexts)
{
    // Improved three times, so level 4 is offered, and its catalogue element carries the price
    // 1050.
    m_profile->bonuses = {PLAYER_BONUS(BONUS_ALLCLICKABLE, 3)};
    auto item = fItem(STORE_ITEM::TYPE_BONUS, "1");
    EXPECT_EQ(item->level, 4);
    EXPECT_EQ(item->id, 1);
    ASSERT_TRUE(m_found);
    EXPECT_STREQ(m_found.attribute("lvl").as_string(), "4");
    EXPECT_FLOAT_EQ(item->price, 1050.0f);
    EXPECT_EQ(item->title, L"Open Hand");
    // The description was found among the texts, since it holds no "not found".
    EXPECT_EQ(item->text.find(L"not found"), std::wstring::npos);
    EXPECT_FALSE(item->fIsDisabled());
    ASSERT_NE(item->label, nullptr);
    EXPECT_FLOAT_EQ(item->label->fGetPosition().x, 200.0f);
    EXPECT_GT(fVerticesDrawn(*item), 0);
}

TEST_F(StoreItemRun, AFullyImprovedItemIsDescribedButDisabledAndNotDrawn)
{
    // A string table that knows the full level's description.
    pugi::xml_document workbook;
    // A one-row workbook whose key bn25, for bonus 2 at level 5, maps to the text BN25; it is
    // loaded from columns 1 and 2.
    ASSERT_TRUE(workbook.load_string("<Workbook><Worksheet><Table>"
                                     "<Row><Cell><Data>bn25</Data></Cell><Cell><Data>BN25</Data></Cell></Row>"
                                     "</Table></Worksheet></Workbook>"));
    KEL::KC_STRING_TABLE texts;
    ASSERT_GT(texts.fLoad(&workbook, 1, 2), 0);
    // The global table is swapped only around the construction and put back at once, so later
    // lookups use the game's texts again.
    KEL::KC_STRING_TABLE* kept = g_string_table;
    g_string_table = &texts;
    // Four improvements make the offered level 5, the full level. With no catalogue element there,
    // the price is 0 and the key comes from the type, id and level alone.
    m_profile->bonuses = {PLAYER_BONUS(BONUS_TOSSCHIPS, 4)};
    auto item = fItem(STORE_ITEM::TYPE_BONUS, "2");
    g_string_table = kept;
    EXPECT_EQ(item->level, STORE_ITEM::FULL_LEVEL);
    EXPECT_FALSE(m_found) << "the catalogue has nothing at level 5";
    EXPECT_EQ(item->text, L"BN25");
    // No element means no heading key, so the title is whatever the table returns for an empty
    // key.
    EXPECT_EQ(item->title, LOCALISED_TEXTS::fLookUp(&texts, "")) << "no heading key: the table's own answer";
    EXPECT_TRUE(item->fIsDisabled());
    EXPECT_FLOAT_EQ(item->price, 0.0f);
    EXPECT_EQ(fVerticesDrawn(*item), 0);
}

TEST_F(StoreItemRun, SlotsAboveLevelThreeAreInertAndMovingOnReachesTheDisabledEnd)
{
    // Three slots make the offered level 4. A slot above level 3 is disabled and has no label, yet
    // its price still comes from the catalogue.
    m_profile->ability_slots = 3;
    auto slot = fItem(STORE_ITEM::TYPE_ABILITY_SLOT, "0");
    EXPECT_EQ(slot->level, 4);
    EXPECT_TRUE(slot->fIsDisabled());
    EXPECT_EQ(slot->label, nullptr);
    EXPECT_FLOAT_EQ(slot->price, 2400.0f);

    auto ability = fItem(STORE_ITEM::TYPE_ABILITY, "1");
    EXPECT_EQ(ability->level, 1);
    EXPECT_FLOAT_EQ(ability->price, 230.0f);
    // Changing the level reads the price and label again for the new level: 230 at level 1 becomes
    // 680 at level 3.
    ability->fSetLevel(3);
    EXPECT_EQ(ability->level, 3);
    EXPECT_FLOAT_EQ(ability->price, 680.0f);
    ASSERT_NE(ability->label, nullptr) << "abilities 1 and 2 have a label per level";
    EXPECT_EQ(ability->button->fGetWidth(), ability->button->fGetSprite()->fGetTexture()->m_width / 5)
        << "the new picture keeps one frame's width";
    // Only levels 1 to 5 are taken; any other level is ignored.
    ability->fSetLevel(6); // not a level: nothing changes
    EXPECT_EQ(ability->level, 3);
    // Level 5 is the full level: disabled, no label, price 0, and nothing drawn.
    ability->fSetLevel(5);
    EXPECT_EQ(ability->level, 5);
    EXPECT_TRUE(ability->fIsDisabled());
    EXPECT_EQ(ability->label, nullptr);
    EXPECT_FLOAT_EQ(ability->price, 0.0f);
    EXPECT_EQ(fVerticesDrawn(*ability), 0);
}

TEST_F(StoreItemRun, APictureOfTheItems)
{
    // Draws the menu background and four items in one frame, then saves the whole screen under
    // "store_items" so it can be looked at.
    m_profile->bonuses = {PLAYER_BONUS(BONUS_ALLCLICKABLE, 1)};
    m_profile->abilities = {PLAYER_ABILITY(ABILITY_STARTMULT, 2, 0)};
    std::vector<std::unique_ptr<STORE_ITEM>> items;
    items.push_back(fItem(STORE_ITEM::TYPE_BONUS, "1", 100.0f, 120.0f));
    items.push_back(fItem(STORE_ITEM::TYPE_ABILITY, "1", 100.0f, 300.0f));
    items.push_back(fItem(STORE_ITEM::TYPE_BONUS_SLOT, "0", 100.0f, 480.0f));
    items.push_back(fItem(STORE_ITEM::TYPE_ABILITY, "4", 100.0f, 660.0f));
    KEL::KC_RENDER_DEVICE* renderer = kcGAME_RENDERER;
    renderer->fBeginFrame();
    m_manager->m_menu_background->fDraw();
    for (auto& item : items)
        item->fDraw(m_manager->m_font_bold.get(), m_manager->m_font_regular.get(), 0.0f, 0.0f);
    renderer->fFlush();
    // The picture covers the game's whole resolution.
    const int W = kcGAME->fGetResolution().x, H = kcGAME->fGetResolution().y;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(renderer->fReadPixels(0, 0, W, H, pixels));
    renderer->fEndFrame();
    EXPECT_TRUE(m_run.fSavePicture("store_items", pixels, W, H));
}
} // namespace
