// The general box: answers only while shown, by key, keeping its question's id.
#include <gtest/gtest.h>

#include "engine/service/kc_game.h"
#include "engine/core/kc_input.h"
#include "game/screens/store_message_box.h"

namespace
{
class StoreMessageBoxTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        m_saved = kcGAME_INPUT;
        kcGAME_INPUT = &m_input;
    }
    void TearDown() override { kcGAME_INPUT = m_saved; }
    void fRelease(int code)
    {
        m_input.fOnKeyDown(code);
        m_input.fUpdate();
        m_input.fOnKeyUp(code);
    }
    KEL::KC_INPUT m_input;
    KEL::KC_INPUT* m_saved = nullptr;
};

TEST_F(StoreMessageBoxTest, AHiddenBoxAnswersNothing)
{
    STORE_MESSAGE_BOX box;
    fRelease(13);
    EXPECT_EQ(box.fUpdate(), STORE_MESSAGE_BOX::ANSWER_NONE);
    box.fShowQuestion(STORE_MESSAGE_BOX::QUESTION_LEAVE_LEVEL, L"Sure?", 512, 384);
    box.fHide();
    EXPECT_EQ(box.fUpdate(), STORE_MESSAGE_BOX::ANSWER_NONE);
}

TEST_F(StoreMessageBoxTest, OkKeepsTheQuestionIdAndNoHidesAQuestion)
{
    STORE_MESSAGE_BOX box;
    box.fShowQuestion(STORE_MESSAGE_BOX::QUESTION_REPLAY_LEVEL, L"100% sure?", 512, 384);
    fRelease(13);
    EXPECT_EQ(box.fUpdate(), STORE_MESSAGE_BOX::ANSWER_OK);
    EXPECT_EQ(box.m_id, STORE_MESSAGE_BOX::QUESTION_REPLAY_LEVEL);
    fRelease(27);
    EXPECT_EQ(box.fUpdate(), STORE_MESSAGE_BOX::ANSWER_NO);
    EXPECT_FALSE(box.fIsShown());
}

TEST_F(StoreMessageBoxTest, AnInformationBoxIgnoresEscape)
{
    STORE_MESSAGE_BOX box;
    box.fShowInfo(STORE_MESSAGE_BOX::QUESTION_LEVEL_FAILED, L"No moves", 0, 0);
    fRelease(27);
    EXPECT_EQ(box.fUpdate(), STORE_MESSAGE_BOX::ANSWER_NONE);
    EXPECT_TRUE(box.m_info);
}
} // namespace
