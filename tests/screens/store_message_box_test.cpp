// The message box: answers by mode and keys while it asks, never while hidden
// or sliding away, keeps its question's id, and slides away to hidden.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/core/kc_input.h"
#include "engine/core/kc_timer.h"
#include "engine/service/kc_game.h"
#include "game/data/game_globals.h"
#include "game/screens/store_message_box.h"

namespace
{
// The fixture points the game's global input at its own KC_INPUT and sets the fade and frame
// times, then puts all three back in TearDown, so the box reads only keys this test sends and no
// other test sees these values.
class StoreMessageBoxTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        m_saved = kcGAME_INPUT;
        kcGAME_INPUT = &m_input;
        // A fade of 0.5 s at 0.02 s a frame makes a slide last 25 updates, the count the slide
        // test expects at least.
        m_saved_fade = g_fade_in_out_time;
        g_fade_in_out_time = 0.5f;
        m_saved_frame = kcFRAME_TIME;
        kcFRAME_TIME = 0.02f;
    }
    void TearDown() override
    {
        kcGAME_INPUT = m_saved;
        g_fade_in_out_time = m_saved_fade;
        kcFRAME_TIME = m_saved_frame;
    }
    // The keys are released during the next update.
    void fRelease(std::initializer_list<int> codes)
    {
        // Every key goes down before the one update, so keys passed together, such as Enter with
        // Escape, are released in the same frame, which the case where Escape wins over Enter
        // relies on.
        for (int code : codes)
            m_input.fOnKeyDown(code);
        m_input.fUpdate();
        for (int code : codes)
            m_input.fOnKeyUp(code);
    }
    // Two updates with no key events: the first takes in the releases and the second leaves no key
    // released, so the next case starts with nothing pending.
    void fClearKeys()
    {
        m_input.fUpdate();
        m_input.fUpdate();
    }
    KEL::KC_INPUT m_input;
    KEL::KC_INPUT* m_saved = nullptr;
    float m_saved_fade = 0.0f, m_saved_frame = 0.0f;
};

TEST_F(StoreMessageBoxTest, AnswersByModeAndKeys)
{
    // question picks fShowQuestion or fShowInfo, keys are released before the single fUpdate,
    // answer is what that update returns and still_asking is fIsShown afterwards.
    const struct
    {
        bool question;
        std::initializer_list<int> keys;
        int32_t answer;
        bool still_asking;
    } cases[] = {
        {true, {}, STORE_MESSAGE_BOX::ANSWER_NONE, true},
        {true, {13}, STORE_MESSAGE_BOX::ANSWER_OK, true}, // Ok leaves the box to its caller
        {true, {27}, STORE_MESSAGE_BOX::ANSWER_NO, false},
        {true, {13, 27}, STORE_MESSAGE_BOX::ANSWER_NO, false}, // Escape wins over Enter
        {true, {'A'}, STORE_MESSAGE_BOX::ANSWER_NONE, true},
        {false, {}, STORE_MESSAGE_BOX::ANSWER_NONE, true},
        {false, {13}, STORE_MESSAGE_BOX::ANSWER_OK, true},
        {false, {27}, STORE_MESSAGE_BOX::ANSWER_NONE, true}, // information ignores Escape
        {false, {13, 27}, STORE_MESSAGE_BOX::ANSWER_OK, true},
    };
    // Each case gets a new box, and SCOPED_TRACE labels a failure with the mode and how many keys
    // were released.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << (c.question ? "question" : "info") << " with " << c.keys.size() << " keys");
        STORE_MESSAGE_BOX box;
        if (c.question)
            box.fShowQuestion(STORE_MESSAGE_BOX::QUESTION_REPLAY_LEVEL, L"100% sure?", 512, 384);
        else
            box.fShowInfo(STORE_MESSAGE_BOX::QUESTION_LEVEL_FAILED, L"No moves", 512, 384);
        fRelease(c.keys);
        EXPECT_EQ(box.fUpdate(), c.answer);
        EXPECT_EQ(box.fIsShown(), c.still_asking);
        // Even a box that answered No stays visible, because it slides away before it hides.
        EXPECT_TRUE(box.fIsVisible());
        EXPECT_EQ(box.m_id, c.question ? STORE_MESSAGE_BOX::QUESTION_REPLAY_LEVEL
                                       : STORE_MESSAGE_BOX::QUESTION_LEVEL_FAILED);
        // Without this, the case's releases could reach the next case's box.
        fClearKeys();
    }
}

// First a box never shown ignores Enter, then a shown box that was told to hide ignores it too
// while it is still drawn.
TEST_F(StoreMessageBoxTest, AHiddenOrLeavingBoxAnswersNothing)
{
    STORE_MESSAGE_BOX box;
    fRelease({13});
    EXPECT_EQ(box.fUpdate(), STORE_MESSAGE_BOX::ANSWER_NONE);
    fClearKeys();
    box.fShowQuestion(STORE_MESSAGE_BOX::QUESTION_LEAVE_LEVEL, L"Sure?", 512, 384);
    box.fHide();
    EXPECT_FALSE(box.fIsShown());
    EXPECT_TRUE(box.fIsVisible()) << "it is drawn while it slides away";
    fRelease({13});
    EXPECT_EQ(box.fUpdate(), STORE_MESSAGE_BOX::ANSWER_NONE);
}

TEST_F(StoreMessageBoxTest, ABoxSlidesInToItsPlaceAndAwayAboveTheScreen)
{
    STORE_MESSAGE_BOX box;
    box.fShowInfo(STORE_MESSAGE_BOX::QUESTION_LEVEL_FAILED, L"No moves", 400, 300);
    // fShowInfo starts the box at OFF_SCREEN_Y, from where it slides to the place it was given.
    EXPECT_FLOAT_EQ(box.fGetY(), STORE_MESSAGE_BOX::OFF_SCREEN_Y);
    // 40 updates at 0.02 s are 0.8 s, more than the 0.5 s fade, so the box has reached (400, 300).
    for (int i = 0; i < 40; ++i)
        box.fUpdate();
    EXPECT_FLOAT_EQ(box.fGetX(), 400.0f);
    EXPECT_FLOAT_EQ(box.fGetY(), 300.0f);
    box.fHide();
    int updates = 0;
    // The cap of 100 ends the loop if the box never hides; a slide of 0.5 s at 0.02 s a frame
    // needs at least 25 updates.
    while (box.fIsVisible() && updates < 100)
    {
        box.fUpdate();
        ++updates;
    }
    EXPECT_FALSE(box.fIsVisible());
    EXPECT_GE(updates, 25) << "the slide takes the fade time";
    EXPECT_FLOAT_EQ(box.fGetY(), STORE_MESSAGE_BOX::OFF_SCREEN_Y);
}

TEST_F(StoreMessageBoxTest, ABoxShownAboveTheScreenHidesItselfOnceItsSlideEnds)
{
    STORE_MESSAGE_BOX box;
    // A target y of -50 lies above the screen, so after 40 updates the slide has ended and the box
    // has hidden itself.
    box.fShowQuestion(STORE_MESSAGE_BOX::QUESTION_QUIT_GAME, L"Quit?", 400, -50);
    for (int i = 0; i < 40; ++i)
        box.fUpdate();
    EXPECT_FALSE(box.fIsVisible());
}
} // namespace
