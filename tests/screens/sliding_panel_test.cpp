// The sliding panel: its parts follow the shared slide by the owner's slots,
// so a part made again still moves and a part not made is passed over; the
// step tells sliding, closed and open apart; Ok, Enter and Escape confirm.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "engine/core/kc_input.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "game/data/tween_value.h"
#include "game/screens/sliding_panel.h"

namespace
{
// Sets the global frame time to 0.1 s so that each advance of a slide is a known step, and puts
// the Ok button 50 below the sheet, so every part's expected place follows from the sheet's.
class SlidingPanelTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Kept before it is changed so that TearDown restores it and later tests run at their own
        // frame time.
        m_saved_frame = kcFRAME_TIME;
        kcFRAME_TIME = 0.1f;
        m_sheet->fSetXY(512.0f, -300.0f);
        m_ok->fSetPosition(500.0f, -250.0f);
    }
    void TearDown() override { kcFRAME_TIME = m_saved_frame; }

    static std::unique_ptr<KEL::KC_SPRITE_BUTTON> fMakeButton()
    {
        // A button without a texture: the tests use only its position and, for confirming, the
        // button itself.
        return std::make_unique<KEL::KC_SPRITE_BUTTON>(static_cast<KEL::KC_TEXTURE*>(nullptr), nullptr,
                                                       KEL::KC_HIT_SHAPE::KIND_CIRCLE, 10.0f, 10.0f);
    }

    // The owner's slots: an owned sheet, a button held raw, one not made.
    std::unique_ptr<KEL::KC_SPRITE> m_sheet =
        std::make_unique<KEL::KC_SPRITE>(static_cast<KEL::KC_TEXTURE*>(nullptr), nullptr);
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_ok = fMakeButton();
    // A slot left empty, which the panel must pass over until something is put in it.
    KEL::KC_SPRITE* m_not_made = nullptr;
    float m_saved_frame = 0.0f;
};

TEST_F(SlidingPanelTest, EveryPartFollowsTheSlideInOneStepEach)
{
    SLIDING_PANEL panel;
    float moved = 0.0f;
    panel.fHold(m_sheet);
    panel.fAdd(m_ok);
    panel.fAdd(m_not_made);
    // A callback part gets each step's change; the changes sum to the whole slide, 384 − (−300) =
    // 684.
    panel.fAdd([&moved](float dy) { moved += dy; });
    TWEEN_VALUE slide;
    // Frames at 0.1 to 0.4 s fall inside the slide and the fifth passes its end, so there are five
    // SLIDING steps. At each step the sheet takes the slide's value and the button stays 50 below
    // it.
    slide.fStart(-300.0f, 384.0f, 0.45f); // five frames of 0.1 s, the last past the end
    int steps = 0;
    while (panel.fStep(slide) == SLIDING_PANEL::SLIDING)
    {
        ++steps;
        EXPECT_FLOAT_EQ(m_sheet->fGetPosition().y, slide.fGetValue()) << "step " << steps;
        EXPECT_FLOAT_EQ(m_ok->fGetPosition().y, slide.fGetValue() + 50.0f) << "step " << steps;
        ASSERT_LT(steps, 20);
    }
    EXPECT_EQ(steps, 5);
    EXPECT_FLOAT_EQ(m_sheet->fGetPosition().y, 384.0f);
    EXPECT_FLOAT_EQ(m_ok->fGetPosition().y, 434.0f);
    EXPECT_FLOAT_EQ(m_sheet->fGetPosition().x, 512.0f);
    EXPECT_FLOAT_EQ(moved, 684.0f);
    // Once the slide has stopped with the sheet at y 0 or below the top, the step reports OPEN.
    EXPECT_EQ(panel.fStep(slide), SLIDING_PANEL::OPEN);
}

TEST_F(SlidingPanelTest, APartMadeAgainMovesAndTheOldOneIsNotTouched)
{
    SLIDING_PANEL panel;
    panel.fHold(m_sheet);
    panel.fAdd(m_ok);
    panel.fAdd(m_not_made);
    // The panel reads the slot at every move, so the new button moves from 20 to 50 and the
    // replaced button is never reached.
    m_ok = fMakeButton(); // the owner rebuilds its button after the panel took the slot
    m_ok->fSetPosition(100.0f, 20.0f);
    KEL::KC_SPRITE late(static_cast<KEL::KC_TEXTURE*>(nullptr), nullptr);
    late.fSetXY(0.0f, 5.0f);
    // A part put into an empty slot after fAdd moves with the rest: from 5 to 35.
    m_not_made = &late;
    panel.fMoveBy(30.0f);
    EXPECT_FLOAT_EQ(m_sheet->fGetPosition().y, -270.0f);
    EXPECT_FLOAT_EQ(m_ok->fGetPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(m_ok->fGetPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(late.fGetPosition().y, 35.0f);
    // Cleared so the fixture keeps no pointer to a sprite that dies with this test.
    m_not_made = nullptr;
}

TEST_F(SlidingPanelTest, TheStepTellsSlidingClosedAndOpen)
{
    // A running slide is SLIDING whatever the place. A stopped one is CLOSED while the sheet is
    // above 0, even at −0.5, and OPEN from 0 down. With no sheet the step is CLOSED in every case.
    const struct
    {
        bool sheet_made;
        bool running;
        float sheet_y;
        SLIDING_PANEL::PHASE phase;
    } cases[] = {
        {true, true, -300.0f, SLIDING_PANEL::SLIDING}, {true, true, 384.0f, SLIDING_PANEL::SLIDING},
        {true, false, -300.0f, SLIDING_PANEL::CLOSED}, {true, false, -0.5f, SLIDING_PANEL::CLOSED},
        {true, false, 0.0f, SLIDING_PANEL::OPEN},      {true, false, 384.0f, SLIDING_PANEL::OPEN},
        {false, true, 0.0f, SLIDING_PANEL::CLOSED},    {false, false, 384.0f, SLIDING_PANEL::CLOSED},
    };
    for (const auto& c : cases)
    {
        KEL::KC_SPRITE sheet(static_cast<KEL::KC_TEXTURE*>(nullptr), nullptr);
        sheet.fSetXY(0.0f, c.sheet_y);
        KEL::KC_SPRITE* slot = c.sheet_made ? &sheet : nullptr;
        SLIDING_PANEL panel;
        panel.fHold(slot);
        TWEEN_VALUE slide;
        // Start and end are equal, so the value stays at the sheet's place, and the running flag
        // is set directly.
        slide.fStart(c.sheet_y, c.sheet_y, 1.0f);
        slide.fSetRunning(c.running);
        EXPECT_EQ(panel.fStep(slide), c.phase) << c.sheet_made << c.running << " at " << c.sheet_y;
        // fSheet gives back the held slot's content, null when no sheet was made.
        EXPECT_EQ(panel.fSheet(), slot);
    }
}

TEST_F(SlidingPanelTest, OkEnterAndEscapeConfirm)
{
    KEL::KC_INPUT input;
    const struct
    {
        std::initializer_list<int> released;
        bool confirmed;
    } cases[] = {
        {{}, false},    {{KEL::kcKEY_RETURN}, true},   {{KEL::kcKEY_ESCAPE}, true},
        {{'A'}, false}, {{KEL::kcKEY_LBUTTON}, false}, // a click away from the button
    };
    for (const auto& c : cases)
    {
        // Two updates before each case let the keys of the case before age out.
        input.fUpdate();
        input.fUpdate();
        for (int code : c.released)
        {
            // Press, update, then release leaves the key freshly released when fConfirmed looks.
            input.fOnKeyDown(code);
            input.fUpdate();
            input.fOnKeyUp(code);
        }
        EXPECT_EQ(SLIDING_PANEL::fConfirmed(m_ok.get()), c.confirmed) << c.released.size();
        // Without a button, Return and Escape still confirm and a click does not.
        EXPECT_EQ(SLIDING_PANEL::fConfirmed(nullptr), c.confirmed) << "no button";
    }
    // With the global input cleared, fConfirmed answers false instead of reading keys.
    kcINPUT = nullptr;
    EXPECT_FALSE(SLIDING_PANEL::fConfirmed(m_ok.get())) << "no input state";
}
} // namespace
