// Typed text from virtual-key codes with the US keyboard layout, read over the
// engine's key-state table the way the desktop's own translation reads one.
#include "engine/core/kc_input.h"

namespace KEL
{
namespace
{
constexpr uint8_t kcDOWN_BIT = 0x80;
constexpr uint8_t kcTOGGLED_BIT = 0x01;

struct KEY_CHARACTERS
{
    int m_code;
    wchar_t m_plain;
    wchar_t m_shifted;
};

// Keys whose character does not depend on Caps Lock.
constexpr KEY_CHARACTERS kcSYMBOL_KEYS[] = {
    {'0', L'0', L')'},
    {'1', L'1', L'!'},
    {'2', L'2', L'@'},
    {'3', L'3', L'#'},
    {'4', L'4', L'$'},
    {'5', L'5', L'%'},
    {'6', L'6', L'^'},
    {'7', L'7', L'&'},
    {'8', L'8', L'*'},
    {'9', L'9', L'('},
    {0x20, L' ', L' '},
    {0x09, L'\t', L'\t'},
    {0x1B, 0x1B, 0x1B},
    {0x0D, L'\r', L'\r'},
    {0x08, L'\b', L'\b'},
    {0xBA, L';', L':'},
    {0xBB, L'=', L'+'},
    {0xBC, L',', L'<'},
    {0xBD, L'-', L'_'},
    {0xBE, L'.', L'>'},
    {0xBF, L'/', L'?'},
    {0xC0, L'`', L'~'},
    {0xDB, L'[', L'{'},
    {0xDC, L'\\', L'|'},
    {0xDD, L']', L'}'},
    {0xDE, L'\'', L'"'},
    // The numeric keypad types the same with or without Shift.
    {0x60, L'0', L'0'},
    {0x61, L'1', L'1'},
    {0x62, L'2', L'2'},
    {0x63, L'3', L'3'},
    {0x64, L'4', L'4'},
    {0x65, L'5', L'5'},
    {0x66, L'6', L'6'},
    {0x67, L'7', L'7'},
    {0x68, L'8', L'8'},
    {0x69, L'9', L'9'},
    {0x6A, L'*', L'*'},
    {0x6B, L'+', L'+'},
    {0x6D, L'-', L'-'},
    {0x6E, L'.', L'.'},
    {0x6F, L'/', L'/'},
};

// With Ctrl held only letters, the space and three brackets type anything: control characters.
wchar_t fControlCharacter(int code)
{
    if (code >= 'A' && code <= 'Z')
        return static_cast<wchar_t>(code - 'A' + 1);
    switch (code)
    {
    case 0x20:
        return L' ';
    case 0xDB:
        return 0x1B;
    case 0xDC:
        return 0x1C;
    case 0xDD:
        return 0x1D;
    default:
        return 0;
    }
}

wchar_t fCharacter(int code, bool shift, bool capsLock)
{
    if (code >= 'A' && code <= 'Z')
    {
        bool upper = shift != capsLock;
        return static_cast<wchar_t>(upper ? code : code - 'A' + 'a');
    }
    for (const KEY_CHARACTERS& key : kcSYMBOL_KEYS)
        if (key.m_code == code)
            return shift ? key.m_shifted : key.m_plain;
    return 0;
}
} // namespace

int fTranslateKey(int code, const uint8_t* keyStates, wchar_t* buffer, int bufferSize)
{
    if (!keyStates || !buffer || bufferSize < 1 || code < 0 || code >= kcKEY_COUNT)
        return -1;
    bool shift = keyStates[kcKEY_SHIFT] & kcDOWN_BIT;
    bool control = keyStates[kcKEY_CONTROL] & kcDOWN_BIT;
    bool capsLock = keyStates[kcKEY_CAPITAL] & kcTOGGLED_BIT;
    wchar_t character = control ? fControlCharacter(code) : fCharacter(code, shift, capsLock);
    if (character == 0)
        return -1;
    buffer[0] = character;
    if (bufferSize > 1)
        buffer[1] = 0;
    return 1;
}
} // namespace KEL
