#pragma once
// Polled keyboard and mouse state. One signed state byte per virtual-key code
// (the mouse buttons are codes 1 left, 2 right, 4 middle), the text the last
// key press typed, and the mouse position in game coordinates. The message pump
// writes it; the update tick ages it once after the game's update hook.
#include <cstdint>
#include <vector>

#include "engine/core/kc_point.h"

namespace KEL
{
// Values of a key slot: 0 up, 1 pressed since the previous ageing, 2..125 held
// (counting), -1 released since the previous ageing.
using KC_KEY_STATE = int8_t;

constexpr int kcKEY_COUNT = 256;
constexpr int kcKEY_LBUTTON = 1;
constexpr int kcKEY_RBUTTON = 2;
constexpr int kcKEY_MBUTTON = 4;
constexpr int kcKEY_RETURN = 13;
constexpr int kcKEY_SHIFT = 16;
constexpr int kcKEY_CONTROL = 17;
constexpr int kcKEY_CAPITAL = 20; // Shift also sets it, so that typed letters come out as capitals
constexpr int kcKEY_ESCAPE = 27;

class KC_MOUSE
{
  public:
    uint8_t m_flag = 0;
    KC_POINT m_position{0, 0}; // game coordinates; stays at one address for the input's life
    KC_POINT m_previous{0, 0}; // the position at the previous ageing
    uint8_t m_reserved_bytes[4] = {0, 0, 0, 0};
    float m_reserved_floats[2] = {0.0f, 0.0f};
    int m_reserved_int = 0;
    int m_id = -1;

    KC_MOUSE();
};

struct KC_INPUT_DEVICE
{
    int m_id = -1;
};

class KC_INPUT
{
  public:
    KC_KEY_STATE m_keys[kcKEY_COUNT] = {};
    wchar_t m_text[6] = {};
    int m_last_key = 0;
    KC_MOUSE m_mouse;
    std::vector<KC_INPUT_DEVICE*> m_devices; // nothing adds to it; the records are not the input's

    KC_INPUT();
    KC_INPUT(const KC_INPUT&) = delete;
    KC_INPUT& operator=(const KC_INPUT&) = delete;

    // Ages every key state by one step; returns 0.
    int fUpdate();
    void fOnKeyDown(int code);
    void fOnKeyUp(int code);
    void fOnMouseMove(int x, int y);

    KC_KEY_STATE fGetKey(int code) const { return m_keys[code & 0xFF]; }
    bool fIsPressed(int code) const { return fGetKey(code) == 1; }
    bool fIsReleased(int code) const { return fGetKey(code) == -1; }
    static bool fIsControlKey(int code);

    void fGetMouse(float& x, float& y) const;
    int fGetMouseX() const { return m_mouse.m_position.x; }
    const KC_POINT& fGetMousePosition() const { return m_mouse.m_position; }
    // All four edges count as inside.
    bool fMouseInRect(float x, float y, float width, float height) const;
    KC_INPUT_DEVICE* fFindDevice(int id) const;
};

// Translates a key into text with the US layout, reading the 256-byte key-state
// table as the system does: a key is down when its byte's high bit is set, and
// Caps Lock is on when slot 20's low bit is set. Writes a terminated text into
// buffer; 1 when a character was written, -1 otherwise.
int fTranslateKey(int code, const uint8_t* keyStates, wchar_t* buffer, int bufferSize);
} // namespace KEL

extern KEL::KC_INPUT* kcINPUT;
// The mouse position inside the input state, for the widgets.
extern KEL::KC_POINT* kcMOUSE_POSITION;
