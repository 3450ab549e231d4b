// The tutorial of the first level: ten steps, each a text that slides in
// from below the screen, with arrows at what it is about and, for the steps
// about pairs, flickering frames around one free pair while every other tile
// is locked. A step waits for a board event or for its text to leave the
// screen; a skip button beside the text asks whether to end the tutorial for
// good. The tutorial reaches the board only through PLAYING_BOARD.
#include "game/screens/vavadid_game_manager.h"

#include "engine/core/kc_result.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/service/kc_game.h"
#include "game/data/game_globals.h"
#include "game/data/player_profile.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/screen_helpers.h"
#include "game/screens/tutorial_pairs.h"

namespace
{
constexpr int32_t kcLAST_STEP = 10;
constexpr int32_t kcSTEP_ABILITY = 3;
constexpr int32_t kcSTEP_SHUFFLE = 7;
constexpr int32_t kcSTEP_MULTIPLIER_HELD = 9;
constexpr int32_t kcSTEP_MULTIPLIER = 10;
constexpr float kcBELOW_SCREEN = 300.0f; // how far below the screen a hidden text waits
constexpr float kcTEXT_HEIGHT = 0.95f;   // of the screen's height, where a shown text stands
constexpr uint32_t kcMASK_COLOR = 0x7FFFFFFFu;
constexpr int kcSKIP_BUTTON_SIZE = 30;

// Steps whose text, once it has slid out, starts the next step by itself.
bool fAdvancesByItself(int32_t step)
{
    return step == 1 || step == 2 || step == 3 || step == 6 || step == 9 || step == 10;
}

// The angle of the arrows of a step, in radians; pair arrows point from the nearer side.
float fArrowAngle(int32_t step, float arrow_x, int width)
{
    switch (step)
    {
    case 1:
        return 2.355f;
    case kcSTEP_ABILITY:
    case kcSTEP_SHUFFLE:
        return 3.66333f;
    case kcSTEP_MULTIPLIER:
        return 1.57f;
    case 2:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
        return arrow_x < static_cast<float>(width / 2) ? 1.57f : 0.0f;
    default:
        return 0.0f;
    }
}
} // namespace

PLAYER_BONUS* VAVADID_GAME_MANAGER::fShuffleBonus() const
{
    if (!m_profile)
        return nullptr;
    for (PLAYER_BONUS& bonus : m_profile->bonuses)
        if (bonus.id == BONUS_TOSSCHIPS)
            return &bonus;
    return nullptr;
}

void VAVADID_GAME_MANAGER::fBuildTutorial()
{
    const int W = fWidth(), H = fHeight();
    m_tutorial_on = true;
    m_tutorial_step = m_level == 2 ? kcSTEP_SHUFFLE : 0;

    // A second build replaces the pictures of the first: only one set is ever drawn.
    m_tutorial_mask.reset();
    m_tutorial_mask = fMakeSprite("black_mask.png");
    const int lineHeight = m_font_regular ? m_font_regular->fGetLineHeight() : 0;
    m_tutorial_mask->fSetSize(W, 3 * lineHeight);
    m_tutorial_mask->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    m_tutorial_mask->fSetColor(KEL::KC_COLOR(kcMASK_COLOR));
    m_tutorial_arrow.reset();
    m_tutorial_arrow = fMakeSprite("arrow_tutorial.png");
    m_tutorial_arrow->fSetHotSpot(KEL::KC_SPRITE::kTopLeft, 0.0f, 0.0f);
    if (!m_hint_frame)
        m_hint_frame = fMakeSprite("board.png");
    if (m_board)
    {
        // Big enough to frame a tile with the layer offsets of a tall stack around it.
        const PLAYING_BOARD::TILE_METRICS metrics = m_board->fGetTileMetrics();
        m_hint_frame->fSetSize(static_cast<int>(6.0f * metrics.layer_offset_x + metrics.size_x),
                               static_cast<int>(4.0f * metrics.layer_offset_y + metrics.size_y));
    }

    m_tutorial_texts.clear();
    for (int i = 1; i <= kcLAST_STEP; ++i)
        m_tutorial_texts.push_back(LOCALISED_TEXTS::fLookUp(m_string_table.get(), "tut" + std::to_string(i)));
    m_skip_tutorial_text = LOCALISED_TEXTS::fLookUp(m_string_table.get(), "skiptutorial");

    m_tutorial_text_slide.fStop();
    m_tutorial_text_pos = KEL::KC_VECTOR2(static_cast<float>(W / 2), static_cast<float>(H) + kcBELOW_SCREEN);
    m_tutorial_mask->fSetXY(m_tutorial_text_pos.x, m_tutorial_text_pos.y);
    m_tutorial_arrow_points.clear();
    m_tutorial_frame_points.clear();

    m_skip_tutorial_button.reset();
    m_skip_tutorial_button = std::make_unique<KEL::KC_SPRITE_BUTTON>(
        kcGAME->fLoadImage("DeleteButton_smoll.png"), nullptr, KEL::KC_HIT_SHAPE::KIND_CIRCLE, 0.0f, 0.0f);
    m_skip_tutorial_button->fSetSize(kcSKIP_BUTTON_SIZE, kcSKIP_BUTTON_SIZE, KEL::KC_SPRITE::kCentre);
}

void VAVADID_GAME_MANAGER::fTutorialStep()
{
    const int H = fHeight();
    // One step per text: a text still on the screen or moving holds the tutorial where it is.
    if (!m_tutorial_on || m_tutorial_text_slide.fIsRunning() || m_tutorial_text_pos.y < static_cast<float>(H))
        return;
    ++m_tutorial_step;
    // Without a shuffle bonus there is no slot to point at, and the step would wait for it forever.
    if (m_tutorial_step == kcSTEP_SHUFFLE && !fShuffleBonus())
        ++m_tutorial_step;
    m_tutorial_arrow_points.clear();
    m_tutorial_frame_points.clear();
    if (m_tutorial_step > kcLAST_STEP)
    {
        m_tutorial_on = false;
        if (m_profile)
            m_profile->tutorial_show = false; // written with the profile's next save
        return;
    }
    fShowTutorialStep();
    m_tutorial_text_slide.fStart(m_tutorial_text_pos.y, kcTEXT_HEIGHT * static_cast<float>(H),
                                 g_fade_in_out_time);
}

void VAVADID_GAME_MANAGER::fShowTutorialStep()
{
    const int W = fWidth(), H = fHeight();
    switch (m_tutorial_step)
    {
    case 1:
        if (m_panel_back)
        {
            const KEL::KC_VECTOR2 panel = m_panel_back->fGetPosition();
            m_tutorial_arrow_points.emplace_back(static_cast<float>(static_cast<int>(panel.x) - 180),
                                                 static_cast<float>(static_cast<int>(panel.y)));
        }
        break;
    case kcSTEP_ABILITY:
        m_tutorial_arrow_points.emplace_back(60.0f, static_cast<float>(H - 90));
        if (m_board)
            m_board->fLockTilesExcept(-1, -1); // until the ability slot is used
        break;
    case kcSTEP_SHUFFLE:
        if (PLAYER_BONUS* shuffle = fShuffleBonus())
            shuffle->charge = shuffle->recover;
        m_tutorial_arrow_points.emplace_back(static_cast<float>(W - 60), static_cast<float>(H - 90));
        if (m_board)
        {
            m_board->fSetBonusSlotReady();
            m_board->fLockTilesExcept(-1, -1); // until the shuffle is used
        }
        break;
    case kcSTEP_MULTIPLIER:
    {
        float x = 0.0f, y = 0.0f;
        if (m_board && m_board->fGetMultiplierBarPosition(x, y))
            m_tutorial_arrow_points.emplace_back(x, y);
        break;
    }
    default:
        if (TUTORIAL_PAIRS::fStepFramesPair(m_tutorial_step))
            fFrameTutorialPair();
        break;
    }
}

void VAVADID_GAME_MANAGER::fFrameTutorialPair()
{
    if (m_board)
    {
        const std::vector<PLAYING_BOARD::TUTORIAL_TILE> tiles = m_board->fGetTutorialTiles();
        const TUTORIAL_PAIRS::PAIR pair = TUTORIAL_PAIRS::fFindFramedPair(m_tutorial_step, tiles, *m_board);
        // Without such a pair the step shows its text alone and locks nothing.
        if (pair.fFound())
        {
            const PLAYING_BOARD::TILE_METRICS metrics = m_board->fGetTileMetrics();
            for (int32_t index : {pair.first, pair.second})
            {
                const PLAYING_BOARD::TILE_PLACE& tile = tiles[static_cast<size_t>(index)].place;
                const float layer = static_cast<float>(tile.layer);
                m_tutorial_arrow_points.emplace_back(tile.x, tile.y);
                m_tutorial_frame_points.emplace_back(tile.x + layer * metrics.layer_offset_x,
                                                     tile.y - layer * metrics.layer_offset_y -
                                                         metrics.layer_offset_y);
            }
            m_board->fLockTilesExcept(pair.first, pair.second);
        }
    }
    m_trophies_glow_pulse.fStart(m_hint_frame.get(), VAVADID_CONSTS::fGetConsts()->tutorial_flickering,
                                 false);
}

void VAVADID_GAME_MANAGER::fHideTutorialText()
{
    const float H = static_cast<float>(fHeight());
    if (!m_tutorial_on || m_tutorial_text_slide.fIsRunning() || m_tutorial_text_pos.y > H)
        return;
    m_tutorial_text_slide.fStart(m_tutorial_text_pos.y, H + kcBELOW_SCREEN, g_fade_in_out_time);
}

void VAVADID_GAME_MANAGER::fUpdateTutorial(bool pair_removed)
{
    if (!m_tutorial_on)
        return;
    // The board reports a removed pair after the frame's own update has run: only the pair counts here.
    if (pair_removed)
    {
        fTutorialPairRemoved();
        return;
    }
    const int W = fWidth(), H = fHeight();
    if (m_tutorial_text_slide.fIsRunning())
        m_tutorial_text_pos.y = m_tutorial_text_slide.fUpdate(kcFRAME_TIME);
    if (m_tutorial_mask)
        m_tutorial_mask->fSetXY(m_tutorial_text_pos.x, m_tutorial_text_pos.y);
    m_trophies_glow_pulse.fUpdate(kcFRAME_TIME);
    if (!m_trophies_glow_pulse.running)
        m_trophies_glow_pulse.fStart(m_hint_frame.get(), VAVADID_CONSTS::fGetConsts()->tutorial_flickering,
                                     !m_trophies_glow_pulse.fade_in);
    if (m_skip_tutorial_button)
        m_skip_tutorial_button->fSetPosition(m_tutorial_text_pos.x - static_cast<float>(W / 3 + 40),
                                             m_tutorial_text_pos.y - 10.0f);
    if (fAskingToSkipTutorial())
        return;
    if (SCREEN_HELPERS::fClicked(m_skip_tutorial_button) && m_general_box)
    {
        SCREEN_HELPERS::fPlay("button_click.ogg");
        m_general_box->fShowQuestion(STORE_MESSAGE_BOX::QUESTION_SKIP_TUTORIAL, m_skip_tutorial_text,
                                     static_cast<float>(W / 2), static_cast<float>(H / 2));
    }
    if (m_tutorial_step == kcSTEP_MULTIPLIER_HELD && m_board)
        m_board->fHoldMultiplierAtThreshold();
    if (!m_tutorial_text_slide.fIsRunning() && m_tutorial_text_pos.y > static_cast<float>(H) &&
        fAdvancesByItself(m_tutorial_step))
        fTutorialStep();
}

bool VAVADID_GAME_MANAGER::fAskingToSkipTutorial()
{
    if (!m_general_box || !m_general_box->fIsShown() ||
        m_general_box->m_id != STORE_MESSAGE_BOX::QUESTION_SKIP_TUTORIAL)
        return false;
    if (m_general_box->fUpdate() == STORE_MESSAGE_BOX::ANSWER_OK)
    {
        // A skipped tutorial stays skipped, whatever happens to the level: saved at once.
        m_tutorial_on = false;
        if (m_profile)
        {
            m_profile->tutorial_show = false;
            m_profile->fSavePlayer(m_players_file);
        }
        m_general_box->fHide();
        if (m_board)
        {
            m_board->fUpdateFreeTiles();
            m_board->fCountAvailablePairs();
        }
    }
    return true;
}

void VAVADID_GAME_MANAGER::fTutorialPairRemoved()
{
    fHideTutorialText();
    // A step acts only once its text is below the screen, so the pair that
    // slid the text out never starts the next step as well.
    if (m_board && TUTORIAL_PAIRS::fNextPairReady(m_tutorial_step, m_board->fGetTutorialTiles(), *m_board))
        fTutorialStep();
}

void VAVADID_GAME_MANAGER::fDrawTutorial()
{
    const int W = fWidth(), H = fHeight();
    if (!m_tutorial_on || m_tutorial_step < 1 || m_tutorial_text_pos.y > static_cast<float>(H))
        return;
    // The playing state draws the text's band under the side panel; before play it goes here.
    if (m_state == SCREEN_LEVEL_START && m_tutorial_mask)
        m_tutorial_mask->fDraw();
    if (m_hint_frame)
        for (const KEL::KC_VECTOR2& point : m_tutorial_frame_points)
            m_hint_frame->fDrawAt(point.x, point.y, 0.0f, 1.0f, 1.0f);
    if (m_tutorial_arrow)
        for (const KEL::KC_VECTOR2& point : m_tutorial_arrow_points)
            m_tutorial_arrow->fDrawAt(point.x, point.y, fArrowAngle(m_tutorial_step, point.x, W), 1.0f, 1.0f);
    const size_t text = static_cast<size_t>(m_tutorial_step - 1);
    if (m_font_regular && text < m_tutorial_texts.size())
    {
        const KEL::KC_COLOR kept = m_font_regular->fGetColor();
        m_font_regular->fSetAlign(0);
        // The tutorial prints on its dark band: the light title colour, not the help pages' ink.
        m_font_regular->fSetColor(KEL::KC_COLOR(VAVADID_CONSTS::fGetConsts()->title));
        m_font_regular->fPrintWide(static_cast<int>(m_tutorial_text_pos.x),
                                   static_cast<int>(m_tutorial_text_pos.y), L"%ls",
                                   m_tutorial_texts[text].c_str());
        m_font_regular->fSetColor(kept);
    }
    if (m_skip_tutorial_button)
        m_skip_tutorial_button->fDraw();
}
