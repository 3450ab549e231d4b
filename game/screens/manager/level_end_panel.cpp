// The level end panel over the emptied board: the level's title, its special
// tiles, one line per extra task with the result against the target, up to
// three stars with an elastic pulse walking over the lit ones, the best and
// this level's score, and an Ok button. It records the best score and the
// next level to open, and Ok, Enter or Escape leads to the levels screen, to
// the packs screen after a pack's last level, or to the end comics after the
// last level of the last pack.
#include "game/screens/vavadid_game_manager.h"

#include <algorithm>

#include "engine/core/kc_input.h"
#include "engine/core/kc_result.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/scene/kc_bot_blob.h"
#include "engine/service/kc_game.h"
#include "game/data/effect_params.h"
#include "game/data/game_globals.h"
#include "game/data/player_profile.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/level_panel_texts.h"
#include "game/screens/screen_helpers.h"

namespace
{
using SCREEN_HELPERS::fKeyReleased;
using SCREEN_HELPERS::fMoveY;
using SCREEN_HELPERS::fPlay;

// The y the end panel's background is placed at when first made, and the y the panel slides back
// to when it closes. It is also the end value of the side panel's slide-away.
constexpr float kcSLIDE_OFFSET = static_cast<float>(VAVADID_CONSTS::SLIDE_OFFSET);

// Offsets in pixels. The x offsets are measured from the screen's centre and the y offsets from
// the background's centre or from the line before.
struct END_PANEL_LAYOUT
{
    int first_line_lift = 140; // the special line above the background's centre
    // The gap from one task line to the next. Each star row below the first also moves down by
    // this gap.
    int line_step = 45;
    // How far the stars sit right of the centre, while icon_dx puts the task icons left of it.
    int star_dx = 120;
    int icon_dx = -100;
    int icon_half = 20; // half the width of a task icon's picture
    int star_half = 16; // and of a star's
    int text_gap = 6;   // the least room between a line and its icon or star
    int title_lift = 95;
    int ok_drop = 256; // the Ok button below the background's centre
    // How far the Next button sits right of the centre, at the same height as the Ok button, until
    // the end comics move it.
    int next_dx = 45;
    int next_margin_x = 50, next_margin_y = 60; // the comics' Next button from the bottom right
    // best_drop puts the best score's heading below the last task line. score_drop puts each score
    // below its heading, and current_drop puts the current score's heading below the best score.
    int best_drop = 80, score_drop = 20, current_drop = 50;
};
// With these values a line gets 2 * (min(100 - 20, 120 - 16) - 6) = 148 pixels, so the icon side
// sets the limit.
constexpr END_PANEL_LAYOUT kcLAYOUT;

// The width a line centred on the panel may take: it keeps clear of the icon on its left and of
// the star on its right, whatever the values it shows.
constexpr int kcLINE_ROOM =
    2 * (std::min(-kcLAYOUT.icon_dx - kcLAYOUT.icon_half, kcLAYOUT.star_dx - kcLAYOUT.star_half) -
         kcLAYOUT.text_gap);

// The pulse's settings from "fx_params.xml", read once.
struct STAR_PULSE
{
    // Each field is read from the "stars_blob" entry; delay comes from its "delayTime".
    float duration, amplitude, frequency, decay, delay;
};
// The lambda runs on the first call only, as a function-local static, and every later call returns
// that same object. The file is therefore not read again for later panels.
const STAR_PULSE& fStarPulse()
{
    static const STAR_PULSE pulse = []
    {
        EFFECT_PARAMS effects(kcGAME->fLoadXmlDoc("fx_params.xml"));
        return STAR_PULSE{effects.fFloat("stars_blob", "duration"), effects.fFloat("stars_blob", "amplitude"),
                          effects.fFloat("stars_blob", "frequency"), effects.fFloat("stars_blob", "decay"),
                          effects.fFloat("stars_blob", "delayTime")};
    }();
    return pulse;
}
} // namespace

// The star and the icons come from the screens before a level; a panel built without them makes its own.
void VAVADID_GAME_MANAGER::fEnsureStarAndIcons()
{
    // The star is made once and kept. Its size is set to half the picture's width, so that one of
    // its two side-by-side frames fills the sprite.
    if (!m_star)
    {
        m_star = fMakeSprite("star_active_passive.png");
        m_star->fSetSize(static_cast<int>(m_star->fGetWidth()) / 2, static_cast<int>(m_star->fGetHeight()));
        m_star->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    }
    // If any one of the four icons is missing, all four are made again, which also replaces the
    // ones that were present.
    if (m_icon_time && m_icon_step && m_icon_special && m_icon_money)
        return;
    m_icon_time = fMakeSprite("Time_icon.png");
    m_icon_step = fMakeSprite("Step_icon.png");
    m_icon_special = fMakeSprite("Special_icon.png");
    m_icon_money = fMakeSprite("Money_icon.png");
}

void VAVADID_GAME_MANAGER::fBuildLevelEndPanel()
{
    // The panel is drawn with the picture's width halved because the picture holds a lit and an
    // unlit star side by side; fDrawLevelEndStar picks one of them with fSetFrame(2, 1, lit ? 0 :
    // 1).
    const int W = fWidth(), H = fHeight();
    const int32_t p = m_pack, l = m_level;
    // fDrawLevelStartPanel tints the money icon with the text colour, so the icon is set back to
    // white here.
    if (m_icon_money)
        m_icon_money->fSetColor(KEL::KC_COLOR(0xFFFFFFFFu));
    // The level after this one, in pack-major order, opens when it was locked.
    if (m_profile && p >= 1 && p <= PACK_COUNT && l >= 1 && l <= LEVELS_PER_PACK)
    {
        // The next level is the following one in the same pack, or the first one of the next pack.
        // For example, pack 2's level LEVELS_PER_PACK leads to levels[2][0], the first level of
        // pack 3. After the very last level there is none.
        const bool lastOfAll = p == PACK_COUNT && l == LEVELS_PER_PACK;
        const int32_t* next = lastOfAll ? nullptr
                              : l < LEVELS_PER_PACK
                                  ? &m_profile->levels[static_cast<size_t>(p - 1)][static_cast<size_t>(l)]
                                  : &m_profile->levels[static_cast<size_t>(p)][0];
        if (next && *next == PLAYER_PROFILE::LEVEL_LOCKED)
        {
            // The level's number is queued; leaving for the packs screen empties this queue again.
            m_unlock_queue.push_back(l);
            // lastlevel and lastpack move on only within a pack. After a pack's last level they
            // keep their old values.
            if (l + 1 <= LEVELS_PER_PACK)
            {
                m_profile->lastlevel = l + 1;
                m_profile->lastpack = p;
            }
        }
    }
    fEnsureStarAndIcons();
    // The first star, for the special tiles, is always lit, and the pulse starts on it.
    m_stars_lit = 1;
    m_unlock_flash_time = 0.0f;
    // The flags are the draw's verdicts for this level: a previous level's must not light a star here.
    m_task1_met = m_task2_met = false;
    if (!m_end_panel_back)
    {
        m_end_panel_back = fMakeSprite("ChangePlayerScreenTitle_back.png");
        m_end_panel_back->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
        m_end_panel_back->fSetXY(static_cast<float>(W / 2), kcSLIDE_OFFSET);
    }
    // The previous pulse goes before the transforms it moved.
    m_star_pulse.reset();
    m_star_pulse = nullptr;
    const float backY = m_end_panel_back->fGetPosition().y;
    // This is the same first-line y that fDrawLevelEndPanel uses, so each star lines up with its
    // text line.
    int y = static_cast<int>(backY) - kcLAYOUT.first_line_lift;
    const float starX = static_cast<float>(W / 2 + kcLAYOUT.star_dx);
    for (size_t star = 0; star < m_star_transforms.size(); ++star)
    {
        // Star k > 0 belongs to task k - 1. Its row moves down only when that task has a target,
        // matching the draw loop, which skips tasks whose value is 0.
        if (star > 0 && m_board && m_board->fGetTask(static_cast<int>(star - 1)).value != 0)
            y += kcLAYOUT.line_step;
        m_star_transforms[star] = std::make_unique<KEL::KS_TRANSFORM3>();
        m_star_transforms[star]->fSetPosition(starX, static_cast<float>(y), 0.0f);
    }
    const STAR_PULSE& pulse = fStarPulse();
    // The pulse holds a raw pointer to the first star's transform; fWalkStarPulse later points it
    // at other stars.
    m_star_pulse =
        std::make_unique<KEL::KC_BOT_BLOB>(m_star_transforms[0].get(), pulse.duration, pulse.amplitude,
                                           pulse.frequency, pulse.decay, 1.0f, 1.0f, pulse.delay, false);
    if (!m_panel_ok)
        m_panel_ok = std::make_unique<KEL::KC_SPRITE_BUTTON>(kcGAME->fLoadImage("Ok_middle.png"), nullptr,
                                                             KEL::KC_HIT_SHAPE::KIND_CIRCLE, 0, 0);
    // m_end_ok points at the same button that the start panel uses as its Ok; here it is only
    // moved below the background.
    m_end_ok = m_panel_ok.get();
    m_end_ok->fSetPosition(static_cast<float>(W / 2), backY + static_cast<float>(kcLAYOUT.ok_drop));
    if (!m_next_button)
        m_next_button = std::make_unique<KEL::KC_SPRITE_BUTTON>(kcGAME->fLoadImage("nextbtn.png"), nullptr,
                                                                KEL::KC_HIT_SHAPE::KIND_CIRCLE, 0, 0);
    m_next_button->fSetPosition(static_cast<float>(W / 2 + kcLAYOUT.next_dx), m_end_ok->fGetPosition().y);
    // The background, both buttons and the lambda below all move together when fStep applies
    // m_menu_slide. The lambda carries the star transforms along by each step's dy, because the
    // stars are not sprites in the group.
    m_level_end_parts.fHold(m_end_panel_back);
    m_level_end_parts.fAdd(m_next_button);
    m_level_end_parts.fAdd(m_end_ok);
    m_level_end_parts.fAdd(
        [this](float dy)
        {
            for (auto& star : m_star_transforms)
                if (star)
                    star->fSetPosition(star->m_position.x, star->m_position.y + dy, 0.0f);
        });
    // The backdrop darkens while the panel slides from its starting y down to the screen's middle.
    m_black_fade.fStart(m_dark_mask.get(), g_fade_in_out_time, true);
    m_menu_slide.fStart(backY, static_cast<float>(H / 2), g_fade_in_out_time);
    m_state = SCREEN_LEVEL_END;
    m_level_score = m_board ? static_cast<int64_t>(m_board->fGetScore()) : 0;
    if (m_profile)
    {
        // The best score is updated first and then read back, so it already includes this run; the
        // profile is then saved. Without a profile, the best score is just this run's score.
        m_profile->fUpdateMaxScore(p, l, m_level_score);
        m_best_score = m_profile->fGetMaxScore(p, l);
        m_profile->fSavePlayer(m_players_file);
    }
    else
        m_best_score = m_level_score;
}

void VAVADID_GAME_MANAGER::fUpdateLevelEndPanel()
{
    const int W = fWidth(), H = fHeight();
    // Leaving for the end comics or the packs screen goes through the black mask rather than
    // straight to the next screen.
    const bool toBlack = m_pending_state == SCREEN_END_COMICS || m_pending_state == SCREEN_PACKS;
    if (toBlack && m_black_mask)
    {
        // While the black mask is fading, nothing else moves.
        if (m_black_fade.running && m_black_fade.sprite == m_black_mask.get())
            return;
        // Once the mask's top colour byte reaches 0xFF, the screen is fully black. The mask starts
        // fading out and the screen changes underneath it.
        if ((m_black_mask->fGetColor(0) >> 24) == 0xFFu)
        {
            m_black_fade.fStart(m_black_mask.get(), g_fade_in_out_time, false);
            if (m_pending_state == SCREEN_END_COMICS && m_next_button)
                m_next_button->fSetPosition(static_cast<float>(W - kcLAYOUT.next_margin_x),
                                            static_cast<float>(H - kcLAYOUT.next_margin_y));
            fChangeScreen();
            return;
        }
    }
    // While the side panel, the board's slide or the tiles' flight is still running,
    // fMoveSidePanel advances them. It also clears m_panel_shown, which sends the next idle frame
    // into the branch below.
    if (m_panel_slide.fIsRunning() || m_screen_slide.fIsRunning() || (m_board && m_board->fIsFlying()))
    {
        fMoveSidePanel();
        return;
    }
    if (!m_end_panel_back || !m_end_ok)
        return;
    // This branch is reached after the slide-away has finished. It either fades to black first or
    // changes the screen at once.
    if (!m_panel_shown)
    {
        m_panel_shown = true;
        if (toBlack && m_black_mask)
            m_black_fade.fStart(m_black_mask.get(), g_fade_in_out_time, true);
        else
            fChangeScreen();
        return;
    }
    const SLIDING_PANEL::PHASE phase = m_level_end_parts.fStep(m_menu_slide);
    if (phase == SLIDING_PANEL::SLIDING)
        return;
    // When the panel has slid up and closed, the side panel slides out to kcSLIDE_OFFSET, the
    // board moves to 300 and the tiles fly out.
    if (phase == SLIDING_PANEL::CLOSED)
    {
        m_panel_shown = false;
        m_panel_slide.fStart(0.0f, kcSLIDE_OFFSET, g_fade_in_out_time);
        m_screen_slide.fStart(m_board ? m_board->fGetPanelSlideOffset() : 0.0f, 300.0f, g_fade_in_out_time);
        if (m_board)
            m_board->fStartFlyOut();
        return;
    }
    // The pulse only walks while the panel is open and at rest.
    fWalkStarPulse();
    if (!SLIDING_PANEL::fConfirmed(m_end_ok))
        return;
    fPlay("button_click.ogg");
    // The last level of the last pack leads to the end comics only once. When the comics have
    // already been seen, m_level equals LEVELS_PER_PACK, so the player goes to the packs screen
    // instead.
    if (m_pack == PACK_COUNT && m_level == LEVELS_PER_PACK && m_profile && !m_profile->seen_end_comics)
        fBuildEndComics();
    else if (m_level >= LEVELS_PER_PACK)
    {
        m_pending_state = SCREEN_PACKS;
        m_unlock_queue.clear();
    }
    else
        m_pending_state = SCREEN_LEVELS;
    // The backdrop fade-out and the slide up lead to the CLOSED phase above on a later frame.
    m_black_fade.fStart(m_dark_mask.get(), g_fade_in_out_time, false);
    m_menu_slide.fStart(m_end_panel_back->fGetPosition().y, kcSLIDE_OFFSET, g_fade_in_out_time);
}

void VAVADID_GAME_MANAGER::fWalkStarPulse()
{
    // A new star is chosen only when the current pulse reports that it has finished.
    if (!m_star_pulse || m_star_pulse->fUpdate() != KEL::KC_RESULT_FINISHED)
        return;
    const int32_t next = LEVEL_PANEL_TEXTS::fNextStar(m_stars_lit, m_task1_met, m_task2_met);
    // next is a count starting at 1, so star next - 1 receives the pulse. When the count stays the
    // same, the pulse stays where it is.
    if (next == m_stars_lit || !m_star_transforms[static_cast<size_t>(next - 1)])
        return;
    m_stars_lit = next;
    // The pulse moves to the new star, and its clock, its pause and its reached flag are reset, so
    // it plays again from the start there.
    m_star_pulse->m_transform = m_star_transforms[static_cast<size_t>(next - 1)].get();
    m_star_pulse->m_elapsed = 0.0f;
    m_star_pulse->m_pause_left = 0.0f;
    m_star_pulse->m_reached = false;
}

// One star sprite serves every row. It borrows each star's transform for the draw and then takes
// its own back.
void VAVADID_GAME_MANAGER::fDrawLevelEndStar(size_t star, bool lit)
{
    if (!m_star || !m_star_transforms[star])
        return;
    m_star->fSetFrame(2, 1, lit ? 0 : 1);
    KEL::KS_TRANSFORM3* own = m_star->fSwapTransform(m_star_transforms[star].get());
    m_star->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    m_star->fDraw();
    // Restoring the sprite's own transform keeps it from pointing at a transform that the next
    // build replaces.
    m_star->fSwapTransform(own);
}

// Draws one task line as "result / target" with its icon and returns whether the target is met.
// Moves show the pairs removed, money shows the score, and time shows the level time in whole
// seconds.
bool VAVADID_GAME_MANAGER::fDrawLevelEndTask(int task, int y)
{
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    const PLAYING_BOARD::EXTRA_TASK extra = m_board ? m_board->fGetTask(task) : PLAYING_BOARD::EXTRA_TASK();
    const int bx = fWidth() / 2;
    const int32_t pairs = m_board ? m_board->fGetPairsRemoved() : 0;
    const int64_t score = m_board ? m_board->fGetScore() : 0;
    const float time = m_board ? m_board->fGetLevelTime() : 0.0f;
    std::wstring line;
    KEL::KC_SPRITE* icon = nullptr;
    uint32_t colour = consts->score;
    switch (extra.type)
    {
    case LEVEL_PANEL_TEXTS::TASK_MOVES:
        line = std::to_wstring(pairs);
        icon = m_icon_step.get();
        break;
    case LEVEL_PANEL_TEXTS::TASK_MONEY:
        line = std::to_wstring(score);
        colour = consts->money;
        icon = m_icon_money.get();
        // Same reset as in the build, because the start panel may have tinted this icon.
        if (icon)
            icon->fSetColor(KEL::KC_COLOR(0xFFFFFFFFu));
        break;
    case LEVEL_PANEL_TEXTS::TASK_TIME:
        line = LEVEL_PANEL_TEXTS::fTimeText(static_cast<int32_t>(time));
        icon = m_icon_time.get();
        break;
    default:
        return false; // no line, and the verdict stays as it was
    }
    // For a moves task with 12 pairs removed, the line starts "12 / ", followed by the target's
    // text.
    line += L" / " + LEVEL_PANEL_TEXTS::fTaskValueText(extra.type, extra.value);
    if (m_font_stroke)
    {
        m_font_stroke->fSetColor(KEL::KC_COLOR(colour));
        LEVEL_PANEL_TEXTS::fPrintFitted(*m_font_stroke, bx, y, line, kcLINE_ROOM);
    }
    if (icon)
        icon->fDrawAt(static_cast<float>(bx + kcLAYOUT.icon_dx), static_cast<float>(y), 0.0f, 1.0f, 1.0f);
    // The verdict is computed from the same values that the line shows.
    return LEVEL_PANEL_TEXTS::fTaskMet(extra.type, extra.value, pairs, score, time);
}

void VAVADID_GAME_MANAGER::fDrawLevelEndPanel()
{
    if (!m_end_panel_back)
        return;
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    const auto& texts = m_strings.m_texts;
    const int bx = fWidth() / 2;
    // This is the same first-line y used when the star transforms were placed.
    int y = static_cast<int>(m_end_panel_back->fGetPosition().y) - kcLAYOUT.first_line_lift;
    if (m_dark_mask)
        m_dark_mask->fDraw();
    m_end_panel_back->fDraw();
    if (m_font_big)
    {
        m_font_big->fSetAlign(0);
        m_font_big->fSetColor(KEL::KC_COLOR(consts->w_title));
        m_font_big->fPrintWide(bx, y - kcLAYOUT.title_lift, L"%ls",
                               texts[LOCALISED_TEXTS::TEXT_LEVEL_END].c_str());
    }
    if (m_font_stroke)
    {
        m_font_stroke->fSetAlign(0);
        m_font_stroke->fSetColor(KEL::KC_COLOR(consts->score));
        LEVEL_PANEL_TEXTS::fPrintFitted(*m_font_stroke, bx, y, std::to_wstring(m_special_target),
                                        kcLINE_ROOM);
    }
    if (m_icon_special)
        m_icon_special->fDrawAt(static_cast<float>(bx + kcLAYOUT.icon_dx), static_cast<float>(y), 0.0f, 1.0f,
                                1.0f);
    // The first star is drawn lit from the start.
    fDrawLevelEndStar(0, true);
    // The draw writes the verdicts, and fWalkStarPulse reads them on the update that follows.
    bool* verdicts[2] = {&m_task1_met, &m_task2_met};
    for (int task = 0; task < 2; ++task)
    {
        if (!m_board || m_board->fGetTask(task).value == 0)
            continue;
        y += kcLAYOUT.line_step;
        const PLAYING_BOARD::EXTRA_TASK extra = m_board->fGetTask(task);
        const bool met = fDrawLevelEndTask(task, y);
        // Only known task types overwrite a verdict; for any other type the previous verdict
        // stays.
        if (extra.type >= LEVEL_PANEL_TEXTS::TASK_TIME && extra.type <= LEVEL_PANEL_TEXTS::TASK_MONEY)
            *verdicts[task] = met;
        // A task's star lights only when the task is met and the pulse has walked past it. For
        // example, task 0's star needs m_stars_lit of at least 2.
        fDrawLevelEndStar(static_cast<size_t>(task + 1), *verdicts[task] && m_stars_lit > task + 1);
    }
    if (m_font_regular)
    {
        KEL::KC_FONT* font = m_font_regular.get();
        font->fSetAlign(0);
        font->fSetColor(KEL::KC_COLOR(consts->text));
        const std::wstring& scoreText = texts[LOCALISED_TEXTS::TEXT_SCORE];
        y += kcLAYOUT.best_drop;
        font->fPrintWide(bx, y, L"%ls", texts[LOCALISED_TEXTS::TEXT_BEST_SCORE].c_str());
        y += kcLAYOUT.score_drop;
        // The "%i" in the score text is replaced by the number.
        font->fPrintWide(bx, y, L"%ls",
                         LEVEL_PANEL_TEXTS::fFill(scoreText, L"%i", std::to_wstring(m_best_score)).c_str());
        y += kcLAYOUT.current_drop;
        font->fPrintWide(bx, y, L"%ls", texts[LOCALISED_TEXTS::TEXT_CURRENT_SCORE].c_str());
        y += kcLAYOUT.score_drop;
        font->fPrintWide(bx, y, L"%ls",
                         LEVEL_PANEL_TEXTS::fFill(scoreText, L"%i", std::to_wstring(m_level_score)).c_str());
    }
    if (m_end_ok)
        m_end_ok->fDraw();
    // The black mask is drawn over everything else while the panel leaves for the comics or the
    // packs screen.
    if ((m_pending_state == SCREEN_END_COMICS || m_pending_state == SCREEN_PACKS) && m_black_mask)
        m_black_mask->fDraw();
}
