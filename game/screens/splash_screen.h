#pragma once
// What the window shows while the manager loads: two splash pictures one
// after the other for 3.0 seconds of capped frame time, and, should loading
// still run after that, the title picture with the loading percentage.
namespace KEL
{
class KC_FONT;
class KC_SPRITE;
class KC_STRING_TABLE;
} // namespace KEL

class SPLASH_SCREEN
{
  public:
    static constexpr float SHOW_TIME = 3.0f;
    static constexpr float FIRST_PICTURE_TIME = 1.5f;
    static constexpr float LONGEST_STEP = 0.13f; // a long loading step counts as no more than this

    float m_timer = 0.0f;
    KEL::KC_SPRITE* m_first = nullptr;  // "spl1.jpg", null when missing
    KEL::KC_SPRITE* m_second = nullptr; // "spl2.jpg", null when missing
    KEL::KC_FONT* m_font = nullptr;
    KEL::KC_SPRITE* m_title = nullptr;

    explicit SPLASH_SCREEN(const KEL::KC_STRING_TABLE* strings);
    ~SPLASH_SCREEN();
    SPLASH_SCREEN(const SPLASH_SCREEN&) = delete;
    SPLASH_SCREEN& operator=(const SPLASH_SCREEN&) = delete;

    int fUpdate();
    void fDraw(int percent);
    bool fIsDone() const { return m_timer >= SHOW_TIME; }
    // The picture that shows at the current time (null: none), for tests.
    KEL::KC_SPRITE* fCurrentPicture() const;
};

// The splash while the game loads; null afterwards.
extern SPLASH_SCREEN* g_splash_screen;
