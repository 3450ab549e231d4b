// Whole levels played by the scripted player through the engine's input
// (needs a display: Xvfb with Mesa): every pair answers its result in order,
// the score is the one "balance.xml" gives for the pairs played, and the
// stars and experience reach the players file. Screenshots of a level in
// play go to build/test_output/board/.
#include "board_play_fixture.h"
#include "game/board/level_file.h"
#include "game/board/tile_set.h"

namespace
{
using BOARD_TEST::BOARD_PLAY;

// The score of the pairs played, from the balance file's own numbers: each
// pair scores its base times the multiplier, which steps up each time the
// progress reaches multi_incr_ap (times ten) times the multiplier.
struct EXPECTED_SCORE
{
    int32_t score = 0;
    std::vector<int32_t> multipliers;
};

EXPECTED_SCORE fScoreFromBalance(int32_t pack, const std::vector<bool>& special_pairs)
{
    const pugi::xml_document* balance = kcGAME->fLoadXmlDoc("balance.xml");
    EXPECTED_SCORE expected;
    if (!balance)
        return expected;
    const pugi::xml_node multiplier = balance->child("multiplier");
    const int32_t pair_progress = multiplier.attribute("multi_pair").as_int() * 10;
    const int32_t step = multiplier.attribute("multi_incr_ap").as_int() * 10;
    pugi::xml_node values;
    for (pugi::xml_node child : balance->child("packs").children())
        if (child.attribute("id").as_int() == pack)
        {
            values = child;
            break;
        }
    int32_t m = 1;
    int32_t progress = 0;
    for (bool special : special_pairs)
    {
        expected.multipliers.push_back(m);
        expected.score +=
            (special ? values.attribute("score_pair_spec") : values.attribute("score_pair")).as_int() * m;
        progress += pair_progress;
        if (progress >= step * m)
            ++m;
    }
    return expected;
}

int32_t fScoreEndLevel(int32_t pack)
{
    for (pugi::xml_node child : kcGAME->fLoadXmlDoc("balance.xml")->child("packs").children())
        if (child.attribute("id").as_int() == pack)
            return child.attribute("score_end_level").as_int();
    return 0;
}

class SCRIPTED_PLAY : public BOARD_PLAY
{
  protected:
    void fPlayWholeLevel(const std::string& level)
    {
        SCOPED_TRACE(level);
        const int32_t stored_before = m_profile->levels[0][0];
        GAME_FIELD& board = fStart(level, m_profile.get());
        const int32_t pack = board.m_pack;
        const int32_t number = board.m_level;
        const int32_t stored = m_profile->levels[size_t(pack - 1)][size_t(number - 1)];
        const float xp = m_profile->XP;
        const size_t tiles = board.m_tiles.size();
        (void)stored_before;
        ASSERT_TRUE(m_player->fPlayToEnd())
            << m_player->fFailure() << "; the deal's fallbacks " << board.m_deal.fFallbacks();

        // A pair answers PAIR_REMOVED; the flight of the last special tile
        // LEVEL_FINISHED; the last tile leaving BOARD_EMPTY.
        const std::vector<FIELD_STEP_RESULT>& results = m_player->fResults();
        const int32_t pairs = board.m_pairs_removed;
        ASSERT_GE(results.size(), size_t(pairs) + 2);
        for (int32_t n = 0; n < pairs; ++n)
            EXPECT_EQ(results[size_t(n)], FIELD_STEP_RESULT::PAIR_REMOVED) << "result " << n;
        EXPECT_EQ(results[size_t(pairs)], FIELD_STEP_RESULT::LEVEL_FINISHED);
        EXPECT_EQ(results.back(), FIELD_STEP_RESULT::BOARD_EMPTY);
        EXPECT_EQ(results.size(), size_t(pairs) + 2);

        const EXPECTED_SCORE expected = fScoreFromBalance(pack, m_player->fPairSpecials());
        EXPECT_EQ(m_player->fPairMultipliers(), expected.multipliers);
        // The player waits for each pair's flights, so when the level ends the
        // one tile still listed beside those the sweep takes is the last
        // pair's partner, still in flight: it counts for the end bonus too.
        const int32_t listed_at_end = int32_t(tiles) - 2 * pairs + 1;
        const int32_t score = expected.score + listed_at_end * fScoreEndLevel(pack);
        EXPECT_EQ(board.m_panel->fGetScore(), score);

        // The players file holds the stars and the experience they earned.
        const int32_t stars = board.fCountStars();
        const PLAYER_PROFILE saved(m_players_file, L"Tester");
        EXPECT_EQ(saved.levels[size_t(pack - 1)][size_t(number - 1)], std::max(stored, stars));
        EXPECT_FLOAT_EQ(saved.XP, xp + float(std::max(stars - std::max(stored, 0), 0)));
        EXPECT_EQ(saved.totalscore, m_profile->totalscore);
        EXPECT_EQ(saved.money, m_profile->money);
        EXPECT_EQ(board.m_last_save_result, 1);
    }
};
} // namespace

TEST_F(SCRIPTED_PLAY, TheFirstLevelIsPlayedToItsEnd)
{
    fPlayWholeLevel("pk1lv1.xml");
}

TEST_F(SCRIPTED_PLAY, TheLargestLevelIsPlayedToItsEnd)
{
    const std::string largest = BOARD_TEST::fLargestLevel();
    ASSERT_FALSE(largest.empty());
    fPlayWholeLevel(largest);
}

TEST_F(SCRIPTED_PLAY, ScreenshotsOfALevelInPlay)
{
    GAME_FIELD& board = fStart("pk1lv1.xml", m_profile.get());
    ASSERT_TRUE(m_player->fSettle());
    // The panel at rest, where the level start panel leaves it.
    board.fSetPanelSlide(0.0f, 0.0f);
    const std::vector<SCRIPTED_PLAYER::PAIR> plan = m_player->fPlan();
    ASSERT_FALSE(plan.empty());
    VAVADID_CHIP& first = *plan[0].first;
    VAVADID_CHIP& second = *plan[0].second;
    const std::vector<uint32_t> calm = fDrawFrame();
    fSaveScreenshot(calm, "play_calm.png");

    // Hover: the tile's body lights up.
    KEL::KC_VECTOR2 point;
    ASSERT_TRUE(m_player->fClickPoint(first, point));
    m_player->fMoveTo(point);
    m_player->fTicks(30);
    ASSERT_EQ(board.m_hovered, &first);
    const std::vector<uint32_t> hover = fDrawFrame();
    fSaveScreenshot(hover, "play_hover.png");
    const KEL::KC_VECTOR2 base = first.fBasePoint();
    const float half_w = float(TILE_SET::fMetrics().sizeX) / 2.0f;
    const float half_h = float(TILE_SET::fMetrics().sizeY) / 2.0f;
    int brighter = 0;
    for (float y = base.y - half_h + 4.0f; y < base.y + half_h - 4.0f; y += 4.0f)
        for (float x = base.x - half_w + 4.0f; x < base.x + half_w - 4.0f; x += 4.0f)
        {
            const uint32_t a = fAt(calm, x, y);
            const uint32_t b = fAt(hover, x, y);
            if (((b >> 16) & 0xFF) + ((b >> 8) & 0xFF) + (b & 0xFF) >
                ((a >> 16) & 0xFF) + ((a >> 8) & 0xFF) + (a & 0xFF))
                ++brighter;
        }
    EXPECT_GT(brighter, 20) << "the hovered tile is not lit";

    // Selection: the frame is drawn around the tile's face.
    m_player->fClickAt(point);
    m_player->fTicks(30);
    ASSERT_EQ(board.m_selected, &first);
    m_input->fOnMouseMove(2, 2);
    m_player->fTicks(30);
    const std::vector<uint32_t> selected = fDrawFrame();
    fSaveScreenshot(selected, "play_selected.png");
    const KEL::KC_VECTOR2 face = first.fFacePoint();
    const int32_t frame_half_w = TILE_SET::fMetrics().fBodyWidth() / 2;
    int changed = 0;
    for (float y = face.y - half_h; y <= face.y + half_h; y += 2.0f)
        for (float dx : {-float(frame_half_w) + 1.0f, float(frame_half_w) - 2.0f})
            if (fAt(selected, face.x + dx, y) != fAt(calm, face.x + dx, y))
                ++changed;
    EXPECT_GT(changed, 10) << "no selection frame at the tile's edges";

    // A pair in flight with its trail: the tile left its place, and copies
    // of it lie along the way behind it.
    ASSERT_TRUE(m_player->fClickTile(second));
    m_player->fTicks(12);
    ASSERT_TRUE(second.m_removing);
    ASSERT_FALSE(second.m_trail.positions.empty());
    const std::vector<uint32_t> flight = fDrawFrame();
    fSaveScreenshot(flight, "play_flight.png");
    const KEL::KC_VECTOR2 now = second.fBasePoint();
    EXPECT_NE(fAt(flight, now.x, now.y), fAt(calm, now.x, now.y)) << "the flying tile is not drawn";
    // The oldest copy has faded out; one half way along still shows.
    const KEL::KC_VECTOR2 copy = second.m_trail.positions[second.m_trail.positions.size() / 2];
    EXPECT_NE(fAt(flight, copy.x, copy.y), fAt(calm, copy.x, copy.y)) << "no trail behind the flying tile";

    // The side panel: its top band and the bonus slot in the corner.
    const KEL::KC_VECTOR2 slot = board.m_panel->bonus_slot.button->fGetPosition();
    EXPECT_NE(fAt(flight, slot.x, slot.y), 0xFF203040u) << "no bonus slot";
    EXPECT_NE(fAt(flight, 60.0f, 20.0f), 0xFF203040u) << "no top band";
}
