// The in-game side panel on a real display (Xvfb with Mesa): its slots for
// players with few or many bonuses, the bonus ring, the score and the
// multiplier digits, the flash and the bonus-ready pulse, and the menu button
// and pause menu driven through the engine's input one tick at a time.
// Screenshots go to build/test_output/board/.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "board_display_fixture.h"
#include "engine/core/kc_vertex.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "game/board/game_field.h"
#include "game/board/left_panel.h"
#include "game/data/player_profile.h"

namespace
{
constexpr int kLeft = 1;
constexpr int kEscape = 27;
constexpr uint32_t kBackground = 0xFF203028u;

// The cell of a 20-cell strip the sprite shows, from its texture rectangle.
int fShownCell(const KEL::KC_SPRITE& strip)
{
    float u = 1.0f;
    for (int32_t n = 0; n < strip.fGetVertexCount(); ++n)
        u = std::min(u, strip.fGetVertex(n)->u);
    return int(u * float(LEFT_PANEL::MAX_MULTIPLIER_CELL) + 0.5f);
}

uint32_t fAlpha(const KEL::KC_SPRITE& sprite)
{
    return sprite.fGetColor(0) >> 24;
}

class LEFT_PANEL_DISPLAY : public BOARD_TEST::BOARD_DISPLAY
{
  protected:
    void SetUp() override
    {
        BOARD_DISPLAY::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        fUseInput(600, 400);
        const std::string folder = TEST_SUPPORT::fMakeTempFolder("left_panel");
        m_profile = std::make_unique<PLAYER_PROFILE>(folder + "/player.xml", L"Ann");
        m_panel = std::make_unique<LEFT_PANEL>(m_profile.get());
    }

    void TearDown() override
    {
        m_panel.reset();
        BOARD_DISPLAY::TearDown();
    }

    // The band and the corners at rest, as the screens leave them after a level comes in.
    static void fSlideIn(LEFT_PANEL& panel)
    {
        for (KEL::KC_SPRITE* sprite :
             {panel.left_back.get(), panel.right_back.get(), panel.special_back.get(), panel.step_back.get(),
              panel.time_back.get(), panel.money_back.get()})
        {
            const KEL::KC_VECTOR2 at = sprite->fGetPosition();
            sprite->fSetPosition(at.x, at.y + 300.0f, 0.0f);
        }
        const KEL::KC_VECTOR2 ring = panel.multiplier_ring->fGetPosition();
        panel.multiplier_ring->fSetPosition(ring.x, ring.y + 300.0f, 0.0f);
        const KEL::KC_VECTOR2 menu = panel.menu_button->fGetPosition();
        panel.menu_button->fSetPosition(menu.x, menu.y + 300.0f);
        panel.slide_offset = 0.0f;
        panel.fLayout();
    }

    // One pass of the game loop: the step under test, then the input ages.
    int fTick(const std::function<int()>& step)
    {
        const int result = step();
        m_input->fUpdate();
        return result;
    }

    // A left click at the point; answers the step's results, press to release.
    std::vector<int> fClick(const KEL::KC_VECTOR2& at, const std::function<int()>& step)
    {
        std::vector<int> results;
        m_input->fOnMouseMove(int(at.x), int(at.y));
        results.push_back(fTick(step));
        m_input->fOnKeyDown(kLeft);
        results.push_back(fTick(step));
        m_input->fOnKeyUp(kLeft);
        results.push_back(fTick(step));
        results.push_back(fTick(step));
        return results;
    }

    int fMenuStep() { return m_panel->fUpdateMenu(); }

    int fPanelStep() { return m_panel->fUpdate(0.016f); }

    std::vector<uint32_t> fDrawPanel(LEFT_PANEL& panel, bool menu)
    {
        fBeginFrame(kBackground);
        panel.fDraw(m_font, m_pairs, m_profile.get());
        if (menu)
            panel.fDrawMenu();
        m_renderer->fFlush();
        std::vector<uint32_t> pixels = fPixels(0, 0, kWidth, kHeight);
        m_renderer->fEndFrame();
        return pixels;
    }

    std::unique_ptr<PLAYER_PROFILE> m_profile;
    std::unique_ptr<LEFT_PANEL> m_panel;
    KEL::KC_FONT* m_font = nullptr;
    int32_t m_pairs = 0;
};
} // namespace

TEST_F(LEFT_PANEL_DISPLAY, SlotsAreTheSameWhateverBonusesAndSlotsThePlayerOwns)
{
    struct CASE
    {
        size_t bonuses;
        int32_t ability_slots;
        int32_t bonus_slots;
    };
    const CASE cases[] = {{0, 0, 0}, {1, 1, 1}, {4, 3, 3}, {4, -2, 1000}};
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.bonuses << " bonuses, slots " << c.ability_slots << "/" << c.bonus_slots);
        m_profile->bonuses.resize(std::min(c.bonuses, m_profile->bonuses.size()), PLAYER_BONUS(0, 0));
        m_profile->ability_slots = c.ability_slots;
        m_profile->bonus_slots = c.bonus_slots;
        LEFT_PANEL panel(m_profile.get());
        EXPECT_EQ(panel.ability_slot.type, ABILITY_FADEUNABLE);
        EXPECT_EQ(panel.bonus_slot.type, BONUS_TOSSCHIPS);
        ASSERT_TRUE(panel.ability_slot.icon && panel.ability_slot.button);
        ASSERT_TRUE(panel.bonus_slot.icon && panel.bonus_slot.button);

        // A second creation keeps every item that exists.
        const KEL::KC_SPRITE* icon = panel.bonus_slot.icon.get();
        const KEL::KC_SPRITE_BUTTON* button = panel.ability_slot.button.get();
        panel.fCreateSlots(m_profile.get());
        EXPECT_EQ(panel.bonus_slot.icon.get(), icon);
        EXPECT_EQ(panel.ability_slot.button.get(), button);

        // Drawn at rest, with a ring that reads no missing bonus.
        fSlideIn(panel);
        const std::vector<uint32_t> pixels = fDrawPanel(panel, false);
        if (c.bonuses < 2)
        {
            EXPECT_EQ(panel.bonus_ring->fGetFrame(), 0);
        }
        // The ability slot is drawn even with no ability slot owned.
        EXPECT_NE(fAt(pixels, 45, kHeight - 70), kBackground);
    }
}

TEST_F(LEFT_PANEL_DISPLAY, BonusRingShowsTheShuffleChargeOverItsRecovery)
{
    struct CASE
    {
        int32_t charge;
        int32_t recover;
        int32_t frame;
    };
    // 33 frames: the ratio times 32, truncated; a bonus that needs no charge is full.
    const CASE cases[] = {{3, 4, 24}, {0, 4, 0},  {4, 4, 32}, {9, 4, 32},
                          {-3, 4, 0}, {1, 3, 10}, {2, 0, 32}, {0, -1, 32}};
    ASSERT_GE(m_profile->bonuses.size(), 2u);
    fSlideIn(*m_panel);
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.charge << " / " << c.recover);
        m_profile->bonuses[1].charge = c.charge;
        m_profile->bonuses[1].recover = c.recover;
        fDrawPanel(*m_panel, false);
        EXPECT_EQ(m_panel->bonus_ring->fGetFrame(), c.frame);
    }
    // The ring sits around the bonus slot, pushed out with the corner.
    m_panel->slide_offset = 120.0f;
    fDrawPanel(*m_panel, false);
    const KEL::KC_VECTOR2 ring = m_panel->bonus_ring->fGetPosition();
    EXPECT_FLOAT_EQ(ring.x, float(kWidth - 45 + 120));
    EXPECT_FLOAT_EQ(ring.y, float(kHeight - 70));
}

TEST_F(LEFT_PANEL_DISPLAY, ScoreTextIsTheScoreInDecimal)
{
    const std::pair<int32_t, const char*> cases[] = {
        {-5, "-5"}, {0, "0"}, {1450, "1450"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"}};
    for (const auto& [score, text] : cases)
    {
        m_panel->fSetScore(score);
        EXPECT_EQ(m_panel->fGetScore(), score);
        EXPECT_EQ(m_panel->score_text, text);
    }
}

TEST_F(LEFT_PANEL_DISPLAY, MultiplierDigitsShowTheCellOfTheValueUpToTwenty)
{
    struct CASE
    {
        int32_t set;
        int32_t stored;
        int cell;
    };
    // In order: above 20 the strips keep the cell shown before.
    const CASE cases[] = {{0, 1, 0},    {-7, 1, 0}, {5, 5, 4},  {20, 20, 19},
                          {25, 25, 19}, {2, 2, 1},  {21, 21, 1}};
    EXPECT_EQ(m_panel->fGetMultiplier(), 1);
    EXPECT_EQ(fShownCell(*m_panel->digits), 0);
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.set);
        m_panel->fSetMultiplier(c.set);
        EXPECT_EQ(m_panel->fGetMultiplier(), c.stored);
        EXPECT_EQ(fShownCell(*m_panel->digits), c.cell);
        EXPECT_EQ(fShownCell(*m_panel->highlighted_digits), c.cell);
    }
}

TEST_F(LEFT_PANEL_DISPLAY, FlashFadesInHoldsFadesOutAndRestsOncePerCycle)
{
    LEFT_PANEL& panel = *m_panel;
    panel.flash_fade_time = 0.2f;
    panel.flash_hold_time = 0.1f;
    const float dt = 0.01f;
    for (const int32_t cycles : {0, 1, 3})
    {
        SCOPED_TRACE(cycles);
        panel.flash_cycles = cycles;
        panel.fStartFlash();
        // How often the highlighted digits become fully visible, and how long the flash runs.
        int shown = 0;
        bool visible = false;
        int updates = 0;
        while (panel.flash_on && updates < 10000)
        {
            panel.fUpdateEffects(dt);
            ++updates;
            const bool now = fAlpha(*panel.flash_sprite) == 255;
            shown += now && !visible ? 1 : 0;
            visible = now;
        }
        const int expected_cycles = std::max(cycles, 1);
        EXPECT_EQ(shown, expected_cycles);
        // Each cycle: a fade in, a hold, a fade out, a rest, give or take a step each.
        const float cycle = 2.0f * 0.2f + 2.0f * 0.1f;
        EXPECT_NEAR(float(updates) * dt, cycle * float(expected_cycles), 5.0f * dt * float(expected_cycles));
        EXPECT_EQ(fAlpha(*panel.flash_sprite), 0u);
    }

    // A restart during the hold begins again with the fade-in.
    panel.flash_cycles = 1;
    panel.fStartFlash();
    for (int n = 0; n < 25; ++n)
        panel.fUpdateEffects(dt);
    ASSERT_EQ(fAlpha(*panel.flash_sprite), 255u);
    panel.fStartFlash();
    panel.fUpdateEffects(dt);
    EXPECT_LT(fAlpha(*panel.flash_sprite), 255u);
    EXPECT_GT(fAlpha(*panel.flash_sprite), 0u);

    // The flash's colour is the highlighted strip's while it runs; only one strip is drawn.
    fSlideIn(panel);
    fDrawPanel(panel, false);
    EXPECT_EQ(panel.highlighted_digits->fGetColor(0), panel.flash_sprite->fGetColor(0));
}

TEST_F(LEFT_PANEL_DISPLAY, ZeroFadeTimesNeitherStallNorDivideByZero)
{
    LEFT_PANEL& panel = *m_panel;
    panel.flash_fade_time = 0.0f;
    panel.flash_hold_time = 0.0f;
    panel.flash_cycles = 2;
    panel.fStartFlash();
    int updates = 0;
    while (panel.flash_on && updates < 100)
    {
        panel.fUpdateEffects(0.01f);
        ++updates;
        const uint32_t alpha = fAlpha(*panel.flash_sprite);
        EXPECT_TRUE(alpha == 0u || alpha == 255u) << alpha;
    }
    EXPECT_LT(updates, 100);

    panel.pulse_grow_time = panel.pulse_fade_time = panel.pulse_pause = 0.0f;
    panel.pulse_count = 2;
    panel.bonus_slot.fSetReady();
    fSlideIn(panel);
    fDrawPanel(panel, false);
    panel.fUpdateEffects(0.0f);
    panel.fUpdateEffects(0.0f);
    EXPECT_FALSE(panel.bonus_slot.ready_animation);
}

TEST_F(LEFT_PANEL_DISPLAY, ReadyBonusPulsesTheGivenNumberOfTimes)
{
    LEFT_PANEL& panel = *m_panel;
    panel.pulse_scale = 0.5f;
    panel.pulse_grow_time = 0.1f;
    panel.pulse_fade_time = 0.1f;
    panel.pulse_pause = 0.1f;
    panel.pulse_count = 3;
    fSlideIn(panel);
    panel.bonus_slot.button->fSetDisabled();
    panel.bonus_slot.fSetReady();
    EXPECT_EQ(panel.bonus_slot.button->fGetState(), uint32_t(KEL::KC_SPRITE_BUTTON::STATE_NORMAL));

    const float dt = 0.01f;
    // Half-way through the first fade the overlay is half transparent.
    for (int n = 0; n < 15; ++n)
        panel.fUpdateEffects(dt);
    fDrawPanel(panel, false);
    EXPECT_NEAR(double(fAlpha(*panel.full_ring)), 127.0, 3.0);

    // A restart during a pulse counts the pulses from 0 again.
    panel.bonus_slot.pulse_number = 2;
    panel.bonus_slot.fSetReady();
    EXPECT_EQ(panel.bonus_slot.pulse_number, 0);
    int updates = 0;
    while (panel.bonus_slot.ready_animation && updates < 1000)
    {
        panel.fUpdateEffects(dt);
        ++updates;
    }
    EXPECT_EQ(panel.bonus_slot.pulse_number, 3);
    EXPECT_NEAR(float(updates) * dt, 3.0f * 0.3f, 3.0f * dt);
    // Each pulse ends with the overlay back at its own size and opaque.
    EXPECT_EQ(panel.full_ring->fGetColor(0), 0xFFFFFFFFu);
}

TEST_F(LEFT_PANEL_DISPLAY, BonusSlotIsReadyOnlyAtHomeAndEnabled)
{
    LEFT_PANEL& panel = *m_panel;
    panel.fLayout();
    EXPECT_TRUE(panel.bonus_slot.fIsReady());
    EXPECT_TRUE(panel.bonus_slot.fIsReady(kWidth));
    panel.bonus_slot.button->fSetDisabled();
    EXPECT_FALSE(panel.bonus_slot.fIsReady());
    panel.fResetBonusButton();
    EXPECT_TRUE(panel.bonus_slot.fIsReady());
    panel.bonus_slot.fSetPosition(kWidth - 61, kHeight - 70);
    EXPECT_FALSE(panel.bonus_slot.fIsReady());
    // The level start panel's lower home keeps it ready.
    panel.bonus_slot.fSetPosition(kWidth - 60, kHeight - 50);
    EXPECT_TRUE(panel.bonus_slot.fIsReady());

    SLOT_BUTTON empty;
    EXPECT_TRUE(empty.fIsEmpty());
    EXPECT_FALSE(empty.fIsReady());
    EXPECT_EQ(empty.fUpdate(), 0);
    empty.fSetPosition(10, 10);
    empty.fDrawAt(10, 10);
}

TEST_F(LEFT_PANEL_DISPLAY, MenuButtonClickOpensTheMenuOnce)
{
    fSlideIn(*m_panel);
    const std::vector<int> results =
        fClick(m_panel->menu_button->fGetPosition(), [this] { return fPanelStep(); });
    EXPECT_EQ(std::count(results.begin(), results.end(), 1), 1);
    EXPECT_EQ(results[2], 1) << "on the release";
    // A click elsewhere opens nothing.
    const std::vector<int> elsewhere =
        fClick(KEL::KC_VECTOR2(500.0f, 400.0f), [this] { return fPanelStep(); });
    EXPECT_EQ(std::count(elsewhere.begin(), elsewhere.end(), 1), 0);
}

TEST_F(LEFT_PANEL_DISPLAY, EscapeOpensTheMenuOnItsReleaseOnly)
{
    m_input->fOnKeyDown(kEscape);
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(fTick([this] { return fPanelStep(); }), 0) << "held";
    m_input->fOnKeyUp(kEscape);
    EXPECT_EQ(fTick([this] { return fPanelStep(); }), 1);
    EXPECT_EQ(fTick([this] { return fPanelStep(); }), 0);
}

TEST_F(LEFT_PANEL_DISPLAY, OpenMenuHighlightsTheMenuButton)
{
    m_panel->fSetMenuOpen(true);
    EXPECT_TRUE(m_panel->fIsMenuOpen());
    EXPECT_EQ(m_panel->menu_button->fGetState(), uint32_t(KEL::KC_SPRITE_BUTTON::STATE_HIGHLIGHTED));
    m_panel->fSetMenuOpen(false);
    EXPECT_FALSE(m_panel->fIsMenuOpen());
    EXPECT_EQ(m_panel->menu_button->fGetState(), uint32_t(KEL::KC_SPRITE_BUTTON::STATE_NORMAL));
}

TEST_F(LEFT_PANEL_DISPLAY, EachPauseMenuButtonAnswersItsResult)
{
    fSlideIn(*m_panel);
    m_panel->fSetMenuOpen(true);
    const std::pair<KEL::KC_SPRITE_BUTTON*, int32_t> cases[] = {
        {m_panel->replay_button.get(), 100505},
        {m_panel->main_menu_button.get(), -108},
        {m_panel->options_button.get(), 100504},
        {m_panel->tutorials_button.get(), 100506},
    };
    for (const auto& [button, result] : cases)
    {
        SCOPED_TRACE(result);
        const std::vector<int> results = fClick(button->fGetPosition(), [this] { return fMenuStep(); });
        EXPECT_EQ(results, (std::vector<int>{LEFT_PANEL::MENU_NONE, LEFT_PANEL::MENU_NONE, result,
                                             LEFT_PANEL::MENU_NONE}));
    }
    // A release off the buttons closes the menu without a result.
    const std::vector<int> off = fClick(KEL::KC_VECTOR2(600.0f, 500.0f), [this] { return fMenuStep(); });
    EXPECT_EQ(off, (std::vector<int>{LEFT_PANEL::MENU_NONE, LEFT_PANEL::MENU_NONE, LEFT_PANEL::MENU_DISMISSED,
                                     LEFT_PANEL::MENU_NONE}));
    // Moving the mouse over the buttons answers nothing.
    for (const auto& [button, result] : cases)
    {
        const KEL::KC_VECTOR2 at = button->fGetPosition();
        m_input->fOnMouseMove(int(at.x), int(at.y));
        EXPECT_EQ(fTick([this] { return fMenuStep(); }), LEFT_PANEL::MENU_NONE);
    }
}

TEST_F(LEFT_PANEL_DISPLAY, PanelAndPauseMenuAtRestOverALevel)
{
    GAME_FIELD board("2", m_profile.get(), false, nullptr);
    ASSERT_EQ(board.fLoadAndStartLevel("pk1lv1.xml"), 1);
    LEFT_PANEL& panel = *board.m_panel;
    m_font = board.m_font.get();
    ASSERT_NE(m_font, nullptr);
    fSlideIn(panel);
    panel.fSetScore(1450);
    panel.fSetMultiplier(3);
    m_pairs = 12;
    ASSERT_GE(m_profile->bonuses.size(), 2u);
    m_profile->bonuses[1].recover = 4;
    m_profile->bonuses[1].charge = 3;

    fBeginFrame(kBackground);
    board.fDraw(false, m_font, nullptr);
    panel.fDraw(m_font, m_pairs, m_profile.get());
    m_renderer->fFlush();
    const std::vector<uint32_t> rest = fPixels(0, 0, kWidth, kHeight);
    m_renderer->fEndFrame();
    fSaveScreenshot(rest, "left_panel.png");

    // The band, both corners, the menu button and the multiplier ring are drawn.
    EXPECT_NE(fAt(rest, 10, 10), kBackground);
    EXPECT_NE(fAt(rest, kWidth - 10, 10), kBackground);
    EXPECT_NE(fAt(rest, 37, 33), kBackground);
    EXPECT_NE(fAt(rest, kWidth - 45, kHeight - 70), kBackground);
    EXPECT_NE(fAt(rest, 5, kHeight - 5), kBackground);
    EXPECT_NE(fAt(rest, kWidth - 5, kHeight - 5), kBackground);

    panel.fSetMenuOpen(true);
    fBeginFrame(kBackground);
    board.fDraw(false, m_font, nullptr);
    panel.fDraw(m_font, m_pairs, m_profile.get());
    panel.fDrawMenu();
    m_renderer->fFlush();
    const std::vector<uint32_t> menu = fPixels(0, 0, kWidth, kHeight);
    m_renderer->fEndFrame();
    fSaveScreenshot(menu, "left_panel_menu.png");
    for (const int y : {88, 132, 176, 220})
        EXPECT_NE(fAt(menu, 37, y), fAt(rest, 37, y)) << y;

    // The board's own timings: the ready bonus pulses, the raised multiplier flashes.
    panel.fSetMenuOpen(false);
    panel.fSetMultiplier(4);
    panel.fStartFlash();
    panel.bonus_slot.fSetReady();
    for (int n = 0; n < 20; ++n)
        panel.fUpdateEffects(0.01f);
    ASSERT_TRUE(panel.flash_on);
    ASSERT_TRUE(panel.bonus_slot.ready_animation);
    fBeginFrame(kBackground);
    board.fDraw(false, m_font, nullptr);
    panel.fDraw(m_font, m_pairs, m_profile.get());
    m_renderer->fFlush();
    const std::vector<uint32_t> effects = fPixels(0, 0, kWidth, kHeight);
    m_renderer->fEndFrame();
    fSaveScreenshot(effects, "left_panel_effects.png");
    EXPECT_EQ(panel.highlighted_digits->fGetColor(0) >> 24, 255u);
    // The growing overlay reaches past the ring.
    EXPECT_NE(fAt(effects, kWidth - 45, kHeight - 70 - 40), fAt(rest, kWidth - 45, kHeight - 70 - 40));

    // Pushed out, the corners leave the screen.
    panel.slide_offset = LEFT_PANEL::SLIDE_OFFSET;
    const std::vector<uint32_t> out = fDrawPanel(panel, false);
    EXPECT_EQ(fAt(out, 45, kHeight - 70), kBackground);
    EXPECT_EQ(fAt(out, kWidth - 45, kHeight - 70), kBackground);
}
