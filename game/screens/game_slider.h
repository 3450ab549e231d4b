#pragma once
// The options panel's volume slider: a progress bar (0 to 100) with a knob on
// it that the player drags with the left mouse button. The bar's position is
// its centre; the knob stands on the bar at the bar's percent.
#include <cstdint>

namespace KEL
{
class KC_GUI_PROGRESS_BAR;
class KC_SPRITE;
class KC_TEXTURE;
} // namespace KEL

class GAME_SLIDER
{
  public:
    static constexpr int32_t BAR_ID = 34;

    // The bar takes over one reference of its picture (it hands it back when
    // destroyed); the knob's picture stays the loader's.
    GAME_SLIDER(KEL::KC_TEXTURE* bar_image, KEL::KC_TEXTURE* knob_image);
    ~GAME_SLIDER();
    GAME_SLIDER(const GAME_SLIDER&) = delete;
    GAME_SLIDER& operator=(const GAME_SLIDER&) = delete;

    // The bar's range 0 to 100.
    void fInitRange();
    // The bar's ratio, 0 to 1.
    float fGetValue() const;
    // The bar's percent (clamped to 0 to 100), and the knob moved to it.
    void fSetValue(float percent);
    float fGetX() const;
    float fGetY() const;
    // The bar's centre, and the knob with it.
    void fSetPosition(float x, float y);
    // One frame of dragging: 1 on the frame a drag ends, else 0.
    int fUpdate();
    void fDraw();

    bool fIsDragging() const { return m_dragging; }
    float fGetKnobX() const;
    float fGetBarWidth() const;

  private:
    void fPlaceKnob();

    KEL::KC_GUI_PROGRESS_BAR* m_bar = nullptr;
    KEL::KC_SPRITE* m_knob = nullptr;
    bool m_dragging = false;
};
