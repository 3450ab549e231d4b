// The board's step on a real board (needs a display: Xvfb with Mesa), driven
// through the engine's input by the scripted player: no moves, the shuffle,
// the bonus charge, the level's end, the sweep, the save at the end, the
// fly-in's speed-up.
#include "board_play_fixture.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/scene/kc_bot_sleep.h"
#include "game/board/board_report.h"
#include "game/board/tile_set.h"
#include "game/data/game_globals.h"
#include "game/data/vavadid_consts.h"

namespace
{
using BOARD_TEST::BOARD_PLAY;

// Every tile's face pairs with another's by the match rule (flowers with
// flowers, seasons with seasons, every other face with its twin).
bool fFacesPairUp(const GAME_FIELD::TILES& tiles)
{
    // One counter per face code plus two more: slot COUNT gathers every flower and slot COUNT + 1
    // every season, so faces that match by group share a bucket.
    std::vector<int> count(FACE_CODE::COUNT + 2, 0);
    for (const VAVADID_CHIP* tile : tiles)
    {
        // A tile whose face fIsFace rejects makes the whole set fail at once, before its face is
        // used as an index.
        if (!FACE_CODE::fIsFace(tile->m_face))
            return false;
        // Flower and season are tested before the plain face, so two different flower faces both
        // land in slot COUNT and count as one pair.
        const int group = tile->fIsFlower()   ? FACE_CODE::COUNT
                          : tile->fIsSeason() ? FACE_CODE::COUNT + 1
                                              : tile->m_face;
        ++count[size_t(group)];
    }
    // Every bucket must hold an even count. Faces {5, 5, a flower, another flower} give 2 and 2,
    // so the answer is true; a third 5 makes that bucket odd and the answer false. An empty list
    // passes, since every counter stays zero.
    return std::all_of(count.begin(), count.end(), [](int n) { return n % 2 == 0; });
}

// The tests use this to decide when a level ends: with no special tile the first pair finishes it,
// as a test below shows. fCountSpecials runs after the loop so the board's tally follows the new
// flags.
void fMakeEveryTileSpecial(GAME_FIELD& board, bool special)
{
    for (VAVADID_CHIP* tile : board.m_tiles)
        tile->m_special = special;
    board.fCountSpecials();
}

// Read from the slot's button on each call, so the click lands wherever the panel has placed it.
KEL::KC_VECTOR2 fBonusSlotPoint(const GAME_FIELD& board)
{
    return board.m_panel->bonus_slot.button->fGetPosition();
}
} // namespace

TEST_F(BOARD_PLAY, ALayoutWithNoMovesAnswersNoMovesAndWithTheBonusReadyNoMovesBonusReady)
{
    GAME_FIELD& board = fStart("pk1lv1.xml", m_profile.get());
    ASSERT_TRUE(m_player->fSettle());
    // One tile on top of its twin: the only pair there is cannot be taken.
    VAVADID_CHIP* bottom = board.m_tiles[0];
    VAVADID_CHIP* top = board.m_tiles[1];
    // The top tile takes the bottom one's place and start point, so nothing moves them apart; one
    // layer up, it covers its twin.
    top->fSetPosition(bottom->m_position);
    top->m_start_point = bottom->m_start_point;
    top->m_layer = bottom->m_layer + 1;
    // Both get the same face, so the only pair there is matches but cannot be taken.
    top->m_face = bottom->m_face = 5;
    // The board is cut to these two tiles, and fUpdateFreeTiles recomputes which tiles are free;
    // without that call the stale free flags would still offer a pair.
    board.m_tiles = {bottom, top};
    board.fUpdateFreeTiles();
    ASSERT_EQ(board.fCountAvailablePairs(), 0);

    // Every bonus starts the level charged, and the bonus slot stands home.
    ASSERT_EQ(board.fUpdateBonusReady(), 1);
    // The same layout answers differently depending on the bonus: ready gives
    // NO_MOVES_BONUS_READY. Once the slot is disabled and fUpdateBonusReady is rerun, it gives
    // plain NO_MOVES. The update has to come before the tick.
    EXPECT_EQ(m_player->fTick(), FIELD_STEP_RESULT::NO_MOVES_BONUS_READY);
    board.m_panel->bonus_slot.button->fSetDisabled();
    ASSERT_EQ(board.fUpdateBonusReady(), 0);
    EXPECT_EQ(m_player->fTick(), FIELD_STEP_RESULT::NO_MOVES);
}

TEST_F(BOARD_PLAY, TheShuffleKeepsFixedFacesAndThePairCount)
{
    GAME_FIELD& board = fStart("pk1lv1.xml", m_profile.get());
    ASSERT_TRUE(m_player->fSettle());
    // The first pair of the plan keeps its faces: fixed, as a level file can make them.
    const std::vector<SCRIPTED_PLAYER::PAIR> plan = m_player->fPlan();
    ASSERT_FALSE(plan.empty());
    // Both tiles of the first planned pair are fixed, the way a level file can fix them, so the
    // shuffle has to leave their faces alone.
    plan[0].first->m_fixed = plan[0].second->m_fixed = true;
    const std::vector<VAVADID_CHIP*> fixed = {plan[0].first, plan[0].second};
    const std::vector<int32_t> fixed_faces = {fixed[0]->m_face, fixed[1]->m_face};
    // Pair and tile counts are taken before the shuffle, to check afterwards that it removes and
    // adds nothing.
    const int32_t pairs = board.m_pairs;
    const size_t count = board.m_tiles.size();

    // A click on the bonus slot spends the shuffle. Its result is SHUFFLE_USED, the tiles fly out,
    // and fSettle waits until they have landed again.
    m_player->fClickAt(fBonusSlotPoint(board));
    ASSERT_FALSE(m_player->fResults().empty());
    EXPECT_EQ(m_player->fResults().back(), FIELD_STEP_RESULT::SHUFFLE_USED);
    EXPECT_TRUE(board.fIsFlyOutRunning());
    ASSERT_TRUE(m_player->fSettle());

    EXPECT_EQ(board.m_pairs, pairs);
    EXPECT_EQ(board.m_tiles.size(), count);
    for (size_t n = 0; n < fixed.size(); ++n)
    {
        const VAVADID_CHIP& tile = *fixed[n];
        // A fixed flower may come back as any flower and a fixed season as any season, since those
        // match within their group; every other face must come back exactly.
        if (FACE_CODE::fIsFlower(fixed_faces[n]))
            EXPECT_TRUE(tile.fIsFlower());
        else if (FACE_CODE::fIsSeason(fixed_faces[n]))
            EXPECT_TRUE(tile.fIsSeason());
        else
            EXPECT_EQ(tile.m_face, fixed_faces[n]);
    }
    EXPECT_TRUE(fFacesPairUp(board.m_tiles));
    // Landed where they belong, the bonus spent and its slot out of use.
    for (const VAVADID_CHIP* tile : board.m_tiles)
        EXPECT_TRUE(tile->m_position.x == tile->m_start_point.x &&
                    tile->m_position.y == tile->m_start_point.y)
            << tile->m_position.x << "," << tile->m_position.y << " start " << tile->m_start_point.x << ","
            << tile->m_start_point.y << " layer " << tile->m_layer;
    EXPECT_EQ(m_profile->totalbonusused, 1);
    EXPECT_EQ(m_profile->bonuses[1].charge, 0);
    EXPECT_EQ(board.m_bonus_ready, 0);
    EXPECT_FALSE(board.m_panel->bonus_slot.fIsReady(1024));
    // A click on the spent slot shuffles nothing.
    m_player->fClickAt(fBonusSlotPoint(board));
    // The second click adds no SHUFFLE_USED, so the tally stays at one.
    EXPECT_EQ(
        std::count(m_player->fResults().begin(), m_player->fResults().end(), FIELD_STEP_RESULT::SHUFFLE_USED),
        1);
}

TEST_F(BOARD_PLAY, TheBonusRechargesPairByPairAndIsReadyOnce)
{
    // A players file may list the bonuses in any order: the shuffle is the one charged.
    struct CASE
    {
        const char* name;
        std::vector<int32_t> order;
    };
    const CASE cases[] = {
        {"a new player's order", {BONUS_ALLCLICKABLE, BONUS_TOSSCHIPS, BONUS_DELETEANY, BONUS_SHOWSPEC}},
        {"the shuffle first", {BONUS_TOSSCHIPS, BONUS_ALLCLICKABLE, BONUS_DELETEANY, BONUS_SHOWSPEC}},
        {"reversed", {BONUS_SHOWSPEC, BONUS_DELETEANY, BONUS_TOSSCHIPS, BONUS_ALLCLICKABLE}},
    };
    // Each case rebuilds the profile's list in its own order from copies of the defaults, found by
    // id; find_if assumes every listed id is among the defaults.
    const std::vector<PLAYER_BONUS> defaults = PLAYER_PROFILE::fDefaultBonuses();
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_profile->bonuses.clear();
        for (int32_t id : c.order)
            m_profile->bonuses.push_back(*std::find_if(defaults.begin(), defaults.end(),
                                                       [id](const PLAYER_BONUS& b) { return b.id == id; }));
        GAME_FIELD& board = fStart("pk1lv1.xml", m_profile.get());
        ASSERT_TRUE(m_player->fSettle());
        fMakeEveryTileSpecial(board, true); // the level lasts until the board is empty
        // The shuffle is spent first, so its charge starts at 0 and the loop can watch it climb.
        m_player->fClickAt(fBonusSlotPoint(board));
        ASSERT_TRUE(m_player->fSettle());
        // The shuffle is looked up by id, not by position, because its place in the list changes
        // from case to case.
        const PLAYER_BONUS& shuffle = *LEFT_PANEL::fFindBonus(m_profile.get(), BONUS_TOSSCHIPS);
        ASSERT_GE(shuffle.recover, 1);
        ASSERT_EQ(shuffle.charge, 0);

        const std::vector<SCRIPTED_PLAYER::PAIR> plan = m_player->fPlan();
        // The plan needs more pairs than recover, so the charge can reach its cap while the level
        // goes on.
        ASSERT_GT(plan.size(), size_t(shuffle.recover));
        int ready_reports = 0;
        int32_t was_ready = board.m_bonus_ready;
        // The loop also stops once the level has ended.
        for (size_t pair = 0; pair < plan.size() && board.m_playing; ++pair)
        {
            ASSERT_TRUE(m_player->fPlayPair(plan[pair])) << "pair " << pair;
            const int32_t played = int32_t(pair) + 1;
            // The charge rises by one per pair and stops at recover: with recover 3, the charges
            // after pairs 1 to 5 are 1, 2, 3, 3, 3.
            EXPECT_EQ(shuffle.charge, std::min(played, shuffle.recover)) << "pair " << played;
            EXPECT_FLOAT_EQ(LEFT_PANEL::fBonusPercent(m_profile.get()),
                            100.0f * float(shuffle.charge) / float(shuffle.recover));
            EXPECT_EQ(board.m_bonus_ready, played >= shuffle.recover ? 1 : 0) << "pair " << played;
            // Only the change from not ready to ready is counted, so a bonus that stays ready for
            // several pairs still counts once.
            if (board.m_bonus_ready && !was_ready)
                ++ready_reports;
            was_ready = board.m_bonus_ready;
            // A few pairs past the cap are enough to see that the charge and the ready flag hold.
            if (played > shuffle.recover + 3)
                break;
        }
        EXPECT_EQ(ready_reports, 1);
        // The other bonuses were charged at the level's start and stay so.
        for (const PLAYER_BONUS& bonus : m_profile->bonuses)
            if (bonus.id != BONUS_TOSSCHIPS)
            {
                EXPECT_EQ(bonus.charge, bonus.recover) << "bonus " << bonus.id;
            }
    }
}

TEST_F(BOARD_PLAY, APlayerWithoutBonusesOrWithABonusThatNeedsNoChargePlaysOn)
{
    struct CASE
    {
        const char* name;
        void (*damage)(PLAYER_PROFILE&);
    };
    const CASE cases[] = {
        {"no bonuses", [](PLAYER_PROFILE& profile) { profile.bonuses.clear(); }},
        {"one bonus", [](PLAYER_PROFILE& profile)
         { profile.bonuses.erase(profile.bonuses.begin() + 1, profile.bonuses.end()); }},
        {"recover 0",
         [](PLAYER_PROFILE& profile) { profile.bonuses[1].recover = profile.bonuses[1].charge = 0; }},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh profile for each case, so damage done in one case does not carry into the next.
        PLAYER_PROFILE profile(m_players_file, L"Damaged");
        GAME_FIELD& board = fStart("pk1lv1.xml", &profile);
        ASSERT_TRUE(m_player->fSettle());
        fMakeEveryTileSpecial(board, true);
        // The damage comes after the start, so the board began with a normal bonus list and meets
        // the damaged one in mid-level.
        c.damage(profile);
        const std::vector<SCRIPTED_PLAYER::PAIR> plan = m_player->fPlan();
        ASSERT_GE(plan.size(), size_t(3));
        for (size_t pair = 0; pair < 3; ++pair)
            ASSERT_TRUE(m_player->fPlayPair(plan[pair]));
        // Frames are drawn before and after the click, so the panel also draws the damaged list.
        fDrawFrame();
        m_player->fClickAt(fBonusSlotPoint(board));
        ASSERT_TRUE(m_player->fSettle());
        fDrawFrame();
        // The three played pairs stand, and the click on the slot removed none.
        EXPECT_EQ(board.m_pairs_removed, 3);
        // No charge goes above its recover; std::max bounds a negative recover at 0.
        for (const PLAYER_BONUS& bonus : profile.bonuses)
            EXPECT_LE(bonus.charge, std::max(bonus.recover, 0));
    }
}

TEST_F(BOARD_PLAY, ALevelWithoutSpecialTilesEndsWhenItsFirstPairHasFlown)
{
    GAME_FIELD& board = fStart("pk1lv1.xml", m_profile.get());
    ASSERT_TRUE(m_player->fSettle());
    fMakeEveryTileSpecial(board, false);
    const std::vector<SCRIPTED_PLAYER::PAIR> plan = m_player->fPlan();
    ASSERT_FALSE(plan.empty());
    ASSERT_TRUE(m_player->fPlayPair(plan[0]));
    // The first pair's removal is followed straight away by the level's end, before the remaining
    // tiles leave.
    const std::vector<FIELD_STEP_RESULT> expected = {FIELD_STEP_RESULT::PAIR_REMOVED,
                                                     FIELD_STEP_RESULT::LEVEL_FINISHED};
    ASSERT_GE(m_player->fResults().size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), m_player->fResults().begin()));
    EXPECT_FALSE(board.m_playing);
    EXPECT_EQ(board.m_pairs_removed, 1);
    // The tick bound keeps a board that never empties from hanging the test.
    for (int n = 0; n < 5000 && m_player->fResults().back() != FIELD_STEP_RESULT::BOARD_EMPTY; ++n)
        m_player->fTick();
    EXPECT_EQ(m_player->fResults().back(), FIELD_STEP_RESULT::BOARD_EMPTY);
    EXPECT_TRUE(board.m_tiles.empty());
    EXPECT_GE(m_profile->levels[0][0], 1);
}

TEST_F(BOARD_PLAY, TheSweepStartsEachRemainingTileAfterItsInterval)
{
    VAVADID_CONSTS& consts = *VAVADID_CONSTS::fGetConsts();
    const float kept = consts.remove_chip_level_complete;
    // A short interval keeps the five tiles within the 120 ticks below; the old value is put back
    // at the end.
    consts.remove_chip_level_complete = 0.2f;
    GAME_FIELD& board = fStart("pk1lv1.xml", m_profile.get());
    ASSERT_TRUE(m_player->fSettle());
    // Only the first five tiles are kept, so five sleeps are expected.
    board.m_tiles.resize(5);
    board.fSweepRemainingTiles();
    ASSERT_EQ(board.m_behaviours.size(), size_t(5));
    // With an interval of 0.2, tile n waits 0.1 + 0.2 × n: half an interval for the first, then
    // one more interval for each later tile.
    const float starts[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
    for (size_t n = 0; n < 5; ++n)
    {
        const auto* sleep = dynamic_cast<const KEL::KC_BOT_SLEEP*>(board.m_behaviours[n].get());
        ASSERT_NE(sleep, nullptr);
        EXPECT_NEAR(sleep->m_time_left, starts[n], 1e-6f);
        // The sweep gives each tile it sends off score_end_level points for its pop-up.
        EXPECT_EQ(board.m_tiles[n]->m_points, board.m_balance.score_end_level);
    }
    // Played tick by tick, each tile takes off on the first tick at or past its time.
    const std::vector<VAVADID_CHIP*> tiles = board.m_tiles;
    std::vector<int> took_off(5, -1);
    // A tile counts as taken off on the first tick where it is removing or has a removal time
    // running.
    for (int tick = 1; tick <= 120; ++tick)
    {
        m_player->fTick();
        for (size_t n = 0; n < 5; ++n)
            if (took_off[n] < 0 && (tiles[n]->m_removing || tiles[n]->m_remove_time > 0.0f))
                took_off[n] = tick;
    }
    for (size_t n = 0; n < 5; ++n)
    {
        // Ticks times FRAME_TIME give the take-off time. It must lie at or after the scheduled
        // start and less than one frame later.
        const float at = float(took_off[n]) * SCRIPTED_PLAYER::FRAME_TIME;
        EXPECT_GE(at, starts[n] - 1e-4f) << "tile " << n;
        EXPECT_LT(at, starts[n] + SCRIPTED_PLAYER::FRAME_TIME + 1e-4f) << "tile " << n;
    }
    consts.remove_chip_level_complete = kept;
}

TEST_F(BOARD_PLAY, TheEndBonusCountsEveryListedTileThePartnerInFlightToo)
{
    GAME_FIELD& board = fStart("pk1lv1.xml", m_profile.get());
    ASSERT_TRUE(m_player->fSettle());
    ASSERT_GE(board.m_tiles.size(), size_t(3));
    // The last pair's partner is still flying off; two more tiles lie on the board.
    board.m_tiles.resize(3);
    VAVADID_CHIP* partner = board.m_tiles[0];
    partner->fStartRemove();
    partner->m_points = 0;
    // 20 points on the panel plus 3 for each of the 3 listed tiles gives the 29 checked below. The
    // flying partner counts as well.
    board.m_balance.score_end_level = 3;
    board.m_panel->fSetScore(20);
    const int32_t money = m_profile->money;
    const int32_t total = m_profile->totalscore;

    board.fFinishLevel();
    EXPECT_EQ(board.m_panel->fGetScore(), 29);
    EXPECT_EQ(m_profile->money, money + 29);
    EXPECT_EQ(m_profile->totalscore, total + 29);

    // The sweep shows a pop-up on the tiles it sends off, none on the one already flying.
    board.fSweepRemainingTiles();
    // Only the two resting tiles get a sleep, because the partner is already on its way.
    EXPECT_EQ(board.m_behaviours.size(), size_t(2));
    EXPECT_EQ(partner->m_points, 0);
    EXPECT_EQ(board.m_tiles[1]->m_points, 3);
    EXPECT_EQ(board.m_tiles[2]->m_points, 3);
}

TEST_F(BOARD_PLAY, AFailedSaveAtTheLevelsEndIsReportedAndPlayGoesOn)
{
    // The players file is saved first, so it exists and its content can be compared afterwards.
    ASSERT_EQ(m_profile->fSavePlayer(), 1);
    const std::string before = TEST_SUPPORT::fReadFile(m_players_file);
    GAME_FIELD& board = fStart("pk1lv1.xml", m_profile.get());
    ASSERT_TRUE(m_player->fSettle());
    fMakeEveryTileSpecial(board, false);
    const int warnings = BOARD_REPORT::fCount();
    // The hook makes the step before the rename fail; it answers the old hook, which is put back
    // once the pair is played.
    const auto previous = PLAYERS_FILE::fSetFaultBeforeRename([](const std::string&) { return false; });
    const std::vector<SCRIPTED_PLAYER::PAIR> plan = m_player->fPlan();
    ASSERT_FALSE(plan.empty());
    ASSERT_TRUE(m_player->fPlayPair(plan[0]));
    PLAYERS_FILE::fSetFaultBeforeRename(previous);

    // The failed save is recorded as -1 and reported, and the file keeps its earlier content.
    EXPECT_EQ(board.m_last_save_result, -1);
    EXPECT_GT(BOARD_REPORT::fCount(), warnings);
    EXPECT_EQ(TEST_SUPPORT::fReadFile(m_players_file), before);
    // The win stands in the profile, and the board goes on to its end.
    EXPECT_GE(m_profile->levels[0][0], 1);
    for (int n = 0; n < 5000 && m_player->fResults().back() != FIELD_STEP_RESULT::BOARD_EMPTY; ++n)
        m_player->fTick();
    EXPECT_EQ(m_player->fResults().back(), FIELD_STEP_RESULT::BOARD_EMPTY);
}

TEST_F(BOARD_PLAY, AClickDuringTheFlyInShortensTheLaterLayersDrops)
{
    GAME_FIELD& board = fStart("pk1lv1.xml", m_profile.get());
    // At least two layers must land, so there is a later layer whose drop the click can shorten.
    ASSERT_GE(board.m_highest_layer_landing, 1);
    const float full = g_show_level_time;
    ASSERT_GT(full, 0.0f);
    EXPECT_FLOAT_EQ(board.m_fly_in.duration, full);
    // The click lands in a corner, where it is taken only as a request to speed things up.
    m_player->fClickAt(KEL::KC_VECTOR2(5.0f, 5.0f));
    for (int n = 0; n < 1000 && board.m_landing_layer == 0; ++n)
        m_player->fTick();
    ASSERT_EQ(board.m_landing_layer, 1);
    // The next layer's drop is shortened by the speed-up fraction: a fraction of 0.5 halves it.
    EXPECT_NEAR(board.m_fly_in.duration, full * (1.0f - board.m_show_level_speed_up), 1e-5f);
    ASSERT_TRUE(m_player->fSettle());
    // Once the fly-in has settled the shared speed-up is back at 0, so the next board flies in at
    // full length.
    EXPECT_EQ(GAME_FIELD::s_fly_in_speed_up, 0.0f);
    for (const VAVADID_CHIP* tile : board.m_tiles)
        EXPECT_TRUE(tile->m_position.x == tile->m_start_point.x &&
                    tile->m_position.y == tile->m_start_point.y);
}

TEST_F(BOARD_PLAY, ThePauseMenuAnswersTheButtonClickedAndClosesOnAClickElsewhere)
{
    GAME_FIELD& board = fStart("pk1lv1.xml", m_profile.get());
    ASSERT_TRUE(m_player->fSettle());
    struct CASE
    {
        const char* name;
        KEL::KC_SPRITE_BUTTON* button;
        FIELD_STEP_RESULT result;
    };
    LEFT_PANEL& panel = *board.m_panel;
    const CASE cases[] = {
        {"Replay", panel.replay_button.get(), FIELD_STEP_RESULT::MENU_REPLAY},
        {"MainMenu", panel.main_menu_button.get(), FIELD_STEP_RESULT::MENU_MAIN_MENU},
        {"Options", panel.options_button.get(), FIELD_STEP_RESULT::MENU_OPTIONS},
        {"Tutorials", panel.tutorials_button.get(), FIELD_STEP_RESULT::MENU_TUTORIALS},
    };
    // Key code 27 is Escape, which opens the pause menu.
    constexpr int kEscape = 27;
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.button, nullptr);
        // The menu is reopened in each case, because a click on a button closes it.
        m_player->fPressKey(kEscape);
        ASSERT_TRUE(panel.fIsMenuOpen());
        const size_t before = m_player->fResults().size();
        m_player->fClickAt(c.button->fGetPosition());
        // Exactly one result is added, the one that belongs to the clicked button.
        ASSERT_EQ(m_player->fResults().size(), before + 1);
        EXPECT_EQ(m_player->fResults().back(), c.result);
        EXPECT_FALSE(panel.fIsMenuOpen());
    }
    // A click off the buttons closes the menu and answers nothing; play goes on.
    m_player->fPressKey(kEscape);
    ASSERT_TRUE(panel.fIsMenuOpen());
    const size_t before = m_player->fResults().size();
    // This point lies off every button.
    m_player->fClickAt(KEL::KC_VECTOR2(600.0f, 700.0f));
    EXPECT_FALSE(panel.fIsMenuOpen());
    EXPECT_EQ(m_player->fResults().size(), before);
    EXPECT_EQ(board.m_pairs_removed, 0);
}

TEST_F(BOARD_PLAY, TheHintPrefersASpecialTileAndItsSpecialMatch)
{
    GAME_FIELD& board = fStart("pk1lv1.xml", m_profile.get());
    ASSERT_TRUE(m_player->fSettle());
    fMakeEveryTileSpecial(board, false);
    SCRIPTED_PLAYER::PAIR free_pair;
    ASSERT_TRUE(m_player->fChooseFreePair(free_pair));
    // Without special tiles: the first tile of the list with a free match.
    board.fFindHint();
    EXPECT_EQ(board.m_hint_a, free_pair.first);
    EXPECT_EQ(board.m_hint_b, free_pair.second);
    // A special tile with a match comes first, paired with its special match:
    // another free pair of the first level (it starts with several) made special.
    VAVADID_CHIP* special = nullptr;
    VAVADID_CHIP* special_match = nullptr;
    // The special pair must differ from the plain hint's pair; otherwise the second check could
    // pass without the special preference doing anything.
    auto another = [&](const VAVADID_CHIP* tile)
    { return tile->fIsSelectable() && tile != free_pair.first && tile != free_pair.second; };
    // The search keeps the first matching pair it finds, with both tiles selectable.
    for (VAVADID_CHIP* a : board.m_tiles)
        for (VAVADID_CHIP* b : board.m_tiles)
            if (!special && a != b && another(a) && another(b) && a->fMatches(*b))
            {
                special = a;
                special_match = b;
            }
    ASSERT_NE(special, nullptr) << "the first level offers a single free pair";
    special->m_special = special_match->m_special = true;
    board.fFindHint();
    // Either tile of the special pair may come first, depending on list order. The partner must be
    // special and must match it.
    EXPECT_TRUE(board.m_hint_a == special || board.m_hint_a == special_match);
    EXPECT_TRUE(board.m_hint_b->m_special);
    EXPECT_TRUE(board.m_hint_a->fMatches(*board.m_hint_b));
}
