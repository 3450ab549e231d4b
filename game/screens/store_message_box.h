#pragma once
// The general message box, kept minimal until the boxes get their own look:
// it shows a question or an information text centred on a position and
// answers Ok (Enter) or No (Escape). Every box carries the id of the question
// it asks, and its answer is routed by that id, never by the text shown (two
// translations can be the same words). A hidden box answers nothing.
#include <cstdint>
#include <string>

namespace KEL
{
class KC_FONT;
}

class STORE_MESSAGE_BOX
{
  public:
    // What a box asks; the playing state and the screens route answers by it.
    enum QUESTION : int32_t
    {
        QUESTION_NONE = 0,
        QUESTION_LEAVE_LEVEL,
        QUESTION_REPLAY_LEVEL,
        QUESTION_LEVEL_FAILED,
        QUESTION_SHUFFLE_INSTEAD,
        QUESTION_QUIT_GAME,
        QUESTION_SKIP_TUTORIAL,
        QUESTION_TROPHY,
    };
    // Answers of fUpdate.
    static constexpr int32_t ANSWER_NONE = 0;
    static constexpr int32_t ANSWER_OK = 1;
    static constexpr int32_t ANSWER_NO = 2;

    bool m_question = false; // shown as a question (Ok and No)
    bool m_info = false;     // shown as information (Ok only)
    int32_t m_id = QUESTION_NONE;
    std::wstring m_text;
    float m_x = 0.0f;
    float m_y = 0.0f;

    void fShowQuestion(int32_t id, const std::wstring& text, float x, float y);
    void fShowInfo(int32_t id, const std::wstring& text, float x, float y);
    void fHide();
    bool fIsShown() const { return m_question || m_info; }
    // One frame of the box: ANSWER_OK on Enter, ANSWER_NO on Escape (a
    // question then hides itself), else ANSWER_NONE. Nothing while hidden.
    int32_t fUpdate();
    // Draws the text literally, centred on the box's position; nothing while hidden.
    void fDraw(KEL::KC_FONT* font) const;
    float fGetX() const { return m_x; }
    float fGetY() const { return m_y; }
};
