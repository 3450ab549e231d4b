/*
 * Keeps the polled key and mouse state that the KC_INPUT handlers write and fUpdate ages. Each
 * constructor publishes its object through a global, so the input constructed last replaces the
 * earlier one. The key handlers mask the code to one byte, set its slot, and fire the engine
 * callback last. Key-down also turns non-control keys into m_text by reading m_keys as a
 * system-style byte table. fUpdate then moves every slot one step: 1 becomes 2, held counts climb
 * and wrap, and -1 becomes 0.
 */
#include "engine/core/kc_input.h"

#include "engine/core/kc_callback.h"

KEL::KC_INPUT* kcINPUT = nullptr;
KEL::KC_POINT* kcMOUSE_POSITION = nullptr;

namespace KEL
{
namespace
{
// Ageing wraps a held count past 125 back to 2, which keeps it inside int8_t: 124 ages to 125, and
// 125 ages to 2.
constexpr int kcHELD_LIMIT_AT_AGEING = 125;
// A press at 120 or less adds one, so a repeat can reach 121 before ageing takes over; a press
// above 120 restarts the count at 2.
constexpr int kcHELD_LIMIT_AT_REPEAT = 120;
constexpr KC_KEY_STATE kcFIRST_HELD = 2;

// One ageing step of a slot other than the Caps Lock slot.
KC_KEY_STATE fAged(KC_KEY_STATE state)
{
    // Up and released slots both settle at 0, and a fresh press of 1 ages to 2.
    if (state == -1 || state == 0)
        return 0;
    int next = state + 1;
    return next > kcHELD_LIMIT_AT_AGEING ? kcFIRST_HELD : static_cast<KC_KEY_STATE>(next);
}

// A press (or a key repeat) of a key other than Shift: counts up, wrapping back to held.
KC_KEY_STATE fPressed(KC_KEY_STATE state)
{
    // Example: a repeat while the key is held at 5 gives 6.
    return state <= kcHELD_LIMIT_AT_REPEAT ? static_cast<KC_KEY_STATE>(state + 1) : kcFIRST_HELD;
}
} // namespace

KC_MOUSE::KC_MOUSE()
{
    // Points the global at this member, so this object must outlive every reader of
    // kcMOUSE_POSITION.
    kcMOUSE_POSITION = &m_position;
}

KC_INPUT::KC_INPUT()
{
    kcINPUT = this;
}

int KC_INPUT::fUpdate()
{
    // Saved before the next handlers move m_position, so m_position - m_previous is the movement
    // since this ageing.
    m_mouse.m_previous = m_mouse.m_position;
    m_last_key = 0;
    // The typed text lasts only until the next ageing.
    m_text[0] = 0;
    for (int code = 0; code < kcKEY_COUNT; ++code)
    {
        // Caps Lock only falls from -1 to 0, and a 1 stays 1. Its low bit, which fTranslateKey
        // reads as Caps Lock on, therefore stays set while Shift is held.
        if (code == kcKEY_CAPITAL)
            m_keys[code] = m_keys[code] == -1 ? 0 : m_keys[code];
        else
            m_keys[code] = fAged(m_keys[code]);
    }
    return 0;
}

void KC_INPUT::fOnKeyDown(int code)
{
    // Only the low byte indexes the 256 slots, so any code stays inside m_keys.
    code &= 0xFF;
    m_last_key = code;
    if (code == kcKEY_SHIFT)
    {
        // Shift also marks Caps Lock with 1, so letters typed while it is down come out as
        // capitals.
        m_keys[kcKEY_SHIFT] = 1;
        m_keys[kcKEY_CAPITAL] = 1;
    }
    else
    {
        m_keys[code] = fPressed(m_keys[code]);
    }
    if (!fIsControlKey(code))
        fTranslateKey(code, reinterpret_cast<const uint8_t*>(m_keys), m_text, 6);
    // Called after the slot is set, so a handler sees the new state.
    KC_CALLBACK::fCall(kcON_KEY_DOWN, code);
}

void KC_INPUT::fOnKeyUp(int code)
{
    code &= 0xFF;
    if (code == kcKEY_SHIFT)
    {
        // Releasing Shift also releases the Caps Lock slot, which the next ageing returns to 0.
        m_keys[kcKEY_SHIFT] = -1;
        m_keys[kcKEY_CAPITAL] = -1;
    }
    else
    {
        m_keys[code] = -1;
    }
    KC_CALLBACK::fCall(kcON_KEY_UP, code);
}

void KC_INPUT::fOnMouseMove(int x, int y)
{
    m_mouse.m_position.fSet(x, y);
    KC_CALLBACK::fCall(kcON_MOUSE_MOVE);
}

bool KC_INPUT::fIsControlKey(int code)
{
    switch (code)
    {
    case 8:  // Backspace
    case 13: // Enter
    case 16: // Shift
    case 17: // Ctrl
    case 45: // Insert
    case 46: // Delete
        return true;
    default:
        return code >= 35 && code <= 40; // End, Home and the arrows
    }
}

void KC_INPUT::fGetMouse(float& x, float& y) const
{
    x = static_cast<float>(m_mouse.m_position.x);
    y = static_cast<float>(m_mouse.m_position.y);
}

bool KC_INPUT::fMouseInRect(float x, float y, float width, float height) const
{
    float mx = static_cast<float>(m_mouse.m_position.x);
    float my = static_cast<float>(m_mouse.m_position.y);
    // Example: x 10 and width 20 accept a mouse x from 10 through 30.
    return x <= mx && mx <= x + width && y <= my && my <= y + height;
}

KC_INPUT_DEVICE* KC_INPUT::fFindDevice(int id) const
{
    // Null entries are skipped, and when ids repeat the first match wins.
    for (KC_INPUT_DEVICE* device : m_devices)
        if (device && device->m_id == id)
            return device;
    return nullptr;
}
} // namespace KEL
