/*
 * Defines the engine's hook globals, each null until set, and how a hook is created and fired. A
 * KC_ENTRY_POINT built during static initialisation stores the game's function in kcON_MAIN, and
 * fRunMain later fires that hook, so the entry object must exist before fRunMain runs.
 */
#include "engine/core/kc_callback.h"

#include <cstring>

#include "engine/core/kc_result.h"

KEL::KC_CALLBACK* kcON_MAIN = nullptr;
KEL::KC_CALLBACK* kcON_INIT = nullptr;
KEL::KC_CALLBACK* kcON_START = nullptr;
KEL::KC_CALLBACK* kcON_UPDATE = nullptr;
KEL::KC_CALLBACK* kcON_DRAW = nullptr;
KEL::KC_CALLBACK* kcON_ACTIVATE = nullptr;
KEL::KC_CALLBACK* kcON_DEACTIVATE = nullptr;
KEL::KC_CALLBACK* kcON_CLOSE = nullptr;
KEL::KC_CALLBACK* kcON_KEY_DOWN = nullptr;
KEL::KC_CALLBACK* kcON_KEY_UP = nullptr;
KEL::KC_CALLBACK* kcON_MOUSE_MOVE = nullptr;
KEL::KC_CALLBACK* kcON_OTHER = nullptr;
KEL::KC_CALLBACK* kcON_ERROR = nullptr;
KEL::KC_CALLBACK* kcON_RELEASE_IMAGE = nullptr;

std::string kcMESSAGE = "Created with Vortane2 30.07.12";

namespace KEL
{
KC_CALLBACK::KC_CALLBACK(KC_CALLBACK_FUNCTION function, const char* name, void* user)
    : m_user(user), m_name(name ? name : ""), m_function(function)
{
}

KC_CALLBACK* KC_CALLBACK::fCreate(KC_CALLBACK_FUNCTION function, const char* name, void* user)
{
    return new KC_CALLBACK(function, name, user);
}

int KC_CALLBACK::fCall(const KC_CALLBACK* hook, intptr_t argument)
{
    // A missing hook answers the not-found result instead of failing; a hook with no function
    // answers 0, as a successful call would.
    if (!hook)
        return KC_RESULT_NOT_FOUND;
    if (!hook->m_function)
        return 0;
    // Zero stands for no argument, so while m_user is set a caller cannot pass 0 through: the
    // function receives m_user instead.
    if (argument == 0)
        argument = reinterpret_cast<intptr_t>(hook->m_user);
    hook->m_function(argument);
    return 0;
}

KC_ENTRY_POINT::KC_ENTRY_POINT(KC_CALLBACK_FUNCTION entry)
{
    kcON_MAIN = KC_CALLBACK::fCreate(entry);
}

uint32_t fFloatToDword(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

int fRunMain()
{
    return KC_CALLBACK::fCall(kcON_MAIN);
}
} // namespace KEL
