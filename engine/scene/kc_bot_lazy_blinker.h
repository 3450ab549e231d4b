#pragma once
// Fades a mesh's alpha to fully opaque or fully transparent and back a
// requested number of times (or for ever), each fade followed by a hold. Idle
// until a start operation; it never finishes.
#include "engine/core/kc_vertex_array.h"
#include "engine/scene/kc_bot.h"

namespace KEL
{
class KC_BOT_LAZY_BLINKER : public KC_BOT<KC_BOT_LAZY_BLINKER, false>
{
  public:
    // state 0: the next fade goes to opaque; any other value: to transparent.
    KC_BOT_LAZY_BLINKER(KC_VERTEX_ARRAY* mesh, int32_t state, float fadeTime, float holdTime);

    // fades 0 = endless. With no delay the colours are set up at once. The
    // fade and hold clocks are not reset.
    void fStart(int32_t fades, float delay);
    void fBlinkOnce(float delay) { fStart(1, delay); }
    void fToggle(float delay);
    void fSetState(int32_t state, float delay);
    void fSetupColors();
    int fUpdate();

    KC_VERTEX_ARRAY* m_mesh;
    float m_fade_time;
    float m_hold_time;
    int32_t m_state;
    float m_fade_left;
    float m_hold_left;
    int32_t m_fades_left = 0;
    float m_delay = 0.0f;
    bool m_endless = false;
    KC_COLORF m_from;
    KC_COLORF m_change;
};
} // namespace KEL
