#pragma once
// The game's message box: a picture that slides down from above the screen
// over a darkened screen, shows a text and either one button (Ok: an
// information box) or two (Ok and No: a question), and reports the player's
// answer from its per-frame update. Every box carries the id of the question
// it asks, and its answer is routed by that id, never by the text shown (two
// translations can be the same words).
//
// A box is drawn while m_question or m_info is set; those stay set while it
// slides away and clear once it is above the screen. It answers only while
// it is asking (shown and not sliding away): a hidden box never answers.
#include <cstdint>
#include <string>

#include "game/data/sprite_fade.h"
#include "game/data/tween_value.h"

namespace KEL
{
class KC_FONT;
class KC_SPRITE;
class KC_SPRITE_BUTTON;
} // namespace KEL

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
        QUESTION_DELETE_PLAYER,
        QUESTION_PLAYER_NAME,
        QUESTION_LEVEL_NOT_OPENED,
    };
    // Answers of fUpdate.
    static constexpr int32_t ANSWER_NONE = 0;
    static constexpr int32_t ANSWER_OK = 1;
    static constexpr int32_t ANSWER_NO = -1;
    // Where a box starts its slide in and ends its slide out.
    static constexpr float OFF_SCREEN_Y = -300.0f;

    bool m_question = false; // shown as a question (Ok and No)
    bool m_info = false;     // shown as information (Ok only)
    TWEEN_VALUE m_slide;
    SPRITE_FADE m_backdrop_fade;
    KEL::KC_SPRITE* m_backdrop = nullptr;
    int32_t m_id = QUESTION_NONE;
    KEL::KC_SPRITE* m_background = nullptr;
    KEL::KC_SPRITE_BUTTON* m_ok_button = nullptr;
    KEL::KC_SPRITE_BUTTON* m_no_button = nullptr;
    std::wstring m_text;
    float m_x = 0.0f; // the picture's centre
    float m_y = 0.0f;
    bool m_leaving = false; // sliding away after fHide

    // Loads the pictures when the game runs; without it the box still keeps
    // its state and answers keys (the pure tests use that).
    STORE_MESSAGE_BOX();
    virtual ~STORE_MESSAGE_BOX();
    STORE_MESSAGE_BOX(const STORE_MESSAGE_BOX&) = delete;
    STORE_MESSAGE_BOX& operator=(const STORE_MESSAGE_BOX&) = delete;

    void fShowQuestion(int32_t id, const std::wstring& text, float x, float y);
    void fShowInfo(int32_t id, const std::wstring& text, float x, float y);
    // Slides the box away; it stops answering at once.
    void fHide();
    // Asking for an answer: shown and not sliding away.
    bool fIsShown() const { return (m_question || m_info) && !m_leaving; }
    // Drawn: shown, or still sliding away.
    bool fIsVisible() const { return m_question || m_info; }
    // One frame of the box: the slide and the backdrop advance; then, while
    // asking, ANSWER_OK on Ok or Enter, and for a question ANSWER_NO on No or
    // Escape (which wins over Enter and hides the box); else ANSWER_NONE.
    int32_t fUpdate();
    // Draws the text literally, centred on the picture; nothing while hidden.
    void fDraw(KEL::KC_FONT* font) const;
    // Places the picture and the buttons; a derived box places its own parts too.
    virtual void fSetPosition(float x, float y);
    float fGetX() const { return m_x; }
    float fGetY() const { return m_y; }

  protected:
    void fShow(const std::wstring& text, float x, float y);
    void fDrawBackdropAndPicture() const;
    void fDrawButtons() const;
    static void fPlayClick();
};
