// The rules behind a store item: the level it offers from the player's
// improvements and slots, its catalogue element (a slot's id is the slot
// level), its description key, its pictures, and when its button no longer
// answers.
#include <gtest/gtest.h>

#include "game/data/player_profile.h"
#include "game/screens/store_item.h"

namespace
{
using ITEM = STORE_ITEM;

// A profile with empty paths, reset to a new player, on which each test sets the improvements and
// slots it needs.
PLAYER_PROFILE fNewPlayer()
{
    PLAYER_PROFILE profile("", L"");
    profile.fResetPlayer(L"Ann");
    return profile;
}

TEST(StoreItem, TheOfferedLevelIsTheNextImprovementOrSlotThePlayerLacks)
{
    PLAYER_PROFILE profile = fNewPlayer();
    // The offered level is the improvement count plus one: 3 gives 4, and 4 gives 5, the full
    // level.
    profile.bonuses = {PLAYER_BONUS(BONUS_ALLCLICKABLE, 3), PLAYER_BONUS(BONUS_TOSSCHIPS, 4)};
    profile.abilities = {PLAYER_ABILITY(ABILITY_XPMULT, 2, 0)};
    // Slots follow the same rule: 2 bonus slots offer 3, and 4 ability slots offer 5.
    profile.bonus_slots = 2;
    profile.ability_slots = 4;
    const struct
    {
        int32_t type, id, level;
    } cases[] = {
        {ITEM::TYPE_BONUS, BONUS_ALLCLICKABLE, 4}, // improved three times
        {ITEM::TYPE_BONUS, BONUS_TOSSCHIPS, 5},    // four times: fully improved
        {ITEM::TYPE_BONUS, BONUS_SHOWSPEC, 1},     // not in the profile
        {ITEM::TYPE_ABILITY, ABILITY_XPMULT, 3},
        {ITEM::TYPE_ABILITY, ABILITY_TIP, 1},
        {ITEM::TYPE_BONUS_SLOT, 0, 3},
        {ITEM::TYPE_ABILITY_SLOT, 0, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ITEM::fOfferedLevel(c.type, c.id, profile), c.level) << "type " << c.type << " id " << c.id;
}

TEST(StoreItem, TheCatalogueElementIsFoundByIdAndLevelAndASlotsIdIsItsLevel)
{
    pugi::xml_document catalogue;
    // Bonus 2 at levels 1 and 4, ability 3 at level 2, one bonus slot with id 2, and ability slots
    // with ids 1 and 3.
    ASSERT_TRUE(catalogue.load_string(
        "<bonuses><bonus id='2'><improve lvl='1' price='250' title='store_bonus2'/>"
        "<improve lvl='4' price='1100' title='store_bonus2'/></bonus></bonuses>"
        "<abilities><ability id='3'><improve lvl='2' price='540' "
        "title='store_ability3'/></ability></abilities>"
        "<slots4bonus><slot id='2' price='1000'/></slots4bonus>"
        "<slots4ability><slot id='1' price='600'/><slot id='3' price='1800'/></slots4ability>"));
    const struct
    {
        int32_t type, id, level;
        // Looking up an attribute on a null node gives the default 0, so a price of 0 checks both
        // that nothing was found and what was read.
        float price; // 0: no element
    } cases[] = {
        {ITEM::TYPE_BONUS, 2, 4, 1100.0f},        {ITEM::TYPE_BONUS, 2, 1, 250.0f},
        {ITEM::TYPE_BONUS, 2, 5, 0.0f},           {ITEM::TYPE_BONUS, 1, 1, 0.0f},
        {ITEM::TYPE_ABILITY, 3, 2, 540.0f},       {ITEM::TYPE_ABILITY, 2, 2, 0.0f},
        {ITEM::TYPE_BONUS_SLOT, 9, 2, 1000.0f}, // the id of a slot item plays no part
        {ITEM::TYPE_ABILITY_SLOT, 0, 3, 1800.0f}, {ITEM::TYPE_ABILITY_SLOT, 0, 2, 0.0f},
    };
    for (const auto& c : cases)
    {
        // For a slot the lookup matches the level against the slot's id: level 2 finds slot id 2
        // even when the item's id is 9.
        const pugi::xml_node found = ITEM::fFindElement(catalogue, c.type, c.id, c.level);
        EXPECT_EQ(static_cast<bool>(found), c.price > 0.0f) << "type " << c.type << " level " << c.level;
        EXPECT_FLOAT_EQ(found.attribute("price").as_float(0.0f), c.price) << "type " << c.type;
    }
}

TEST(StoreItem, KeysAndPicturesFollowTypeIdAndLevel)
{
    // Items use "bn" or "ab" followed by the id and the level; slots use "bnslot" or "abslot"
    // followed only by the level.
    EXPECT_EQ(ITEM::fDescriptionKey(ITEM::TYPE_BONUS, 3, 2), "bn32");
    EXPECT_EQ(ITEM::fDescriptionKey(ITEM::TYPE_BONUS_SLOT, 3, 2), "bnslot2");
    EXPECT_EQ(ITEM::fDescriptionKey(ITEM::TYPE_ABILITY, 1, 4), "ab14");
    EXPECT_EQ(ITEM::fDescriptionKey(ITEM::TYPE_ABILITY_SLOT, 1, 1), "abslot1");

    EXPECT_EQ(ITEM::fIconName(ITEM::TYPE_BONUS, 1), "data/buttons/ Bonus_01.png");
    EXPECT_EQ(ITEM::fIconName(ITEM::TYPE_BONUS, 3), "data/buttons/ Bonus_03.png");
    // A bonus id above 4 takes the picture of 4.
    EXPECT_EQ(ITEM::fIconName(ITEM::TYPE_BONUS, 5), "data/buttons/ Bonus_04.png");
    EXPECT_EQ(ITEM::fIconName(ITEM::TYPE_ABILITY, 2), "data/buttons/ Skill_02.png");
    EXPECT_EQ(ITEM::fIconName(ITEM::TYPE_ABILITY, 4), "data/buttons/ Skill_04.png");
    EXPECT_EQ(ITEM::fIconName(ITEM::TYPE_BONUS_SLOT, 2), "data/buttons/ Bonus_Slot.png");
    EXPECT_EQ(ITEM::fIconName(ITEM::TYPE_ABILITY_SLOT, 2), "data/buttons/ Skill_Slot.png");
    EXPECT_TRUE(ITEM::fIsEndIcon("data/buttons/ Skill_End.png"));
    // Level 5 of an ability does not produce the End picture.
    EXPECT_FALSE(ITEM::fIsEndIcon(ITEM::fIconName(ITEM::TYPE_ABILITY, 5)));

    EXPECT_EQ(ITEM::fLabelName(ITEM::TYPE_BONUS, 2, 3), "data/buttons/labels/ Bonus1_2.png");
    EXPECT_EQ(ITEM::fLabelName(ITEM::TYPE_ABILITY, 1, 3), "data/buttons/labels/ Skill1_3.png");
    // Bonuses and abilities 1 and 2 have a label per level, ability 4 has one label for every
    // level, and level 5 and slots have none.
    EXPECT_EQ(ITEM::fLabelName(ITEM::TYPE_ABILITY, 2, 5), "") << "level 5 has no label";
    EXPECT_EQ(ITEM::fLabelName(ITEM::TYPE_ABILITY, 4, 2), "data/buttons/labels/ Skill4.png");
    EXPECT_EQ(ITEM::fLabelName(ITEM::TYPE_BONUS_SLOT, 1, 1), "");
    EXPECT_EQ(ITEM::fLabelName(ITEM::TYPE_ABILITY_SLOT, 1, 1), "");
}

TEST(StoreItem, AbilitiesAboveLevelFourSlotsAboveThreeAndEveryFullItemAreInert)
{
    const struct
    {
        int32_t type, level;
        bool inert;
    } cases[] = {
        {ITEM::TYPE_BONUS, 4, false},        {ITEM::TYPE_BONUS, 5, true},
        {ITEM::TYPE_ABILITY, 4, false},      {ITEM::TYPE_ABILITY, 5, true},
        {ITEM::TYPE_BONUS_SLOT, 3, false},   {ITEM::TYPE_BONUS_SLOT, 4, true},
        {ITEM::TYPE_ABILITY_SLOT, 4, true},  {ITEM::TYPE_ABILITY_SLOT, 5, true},
        {ITEM::TYPE_ABILITY_SLOT, 1, false},
    };
    // Bonuses and abilities are inert only at level 5, bonus slots from level 4, and ability slots
    // at 4 and 5 but not at 1.
    for (const auto& c : cases)
        EXPECT_EQ(ITEM::fIsInert(c.type, c.level), c.inert) << "type " << c.type << " level " << c.level;
}
} // namespace
