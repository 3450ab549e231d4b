#pragma once
// Hook objects: the only way the engine calls into the game, and the way
// widgets report their events. Every hook global is null until someone sets it;
// firing a null hook is harmless and answers -108.
#include <cstdint>
#include <string>

namespace KEL
{
using KC_CALLBACK_FUNCTION = void (*)(intptr_t argument);

class KC_CALLBACK
{
  public:
    void* m_user = nullptr;
    std::string m_name;
    KC_CALLBACK_FUNCTION m_function = nullptr;

    KC_CALLBACK(KC_CALLBACK_FUNCTION function = nullptr, const char* name = nullptr, void* user = nullptr);

    static KC_CALLBACK* fCreate(KC_CALLBACK_FUNCTION function, const char* name = nullptr,
                                void* user = nullptr);

    // May be called through a null pointer: answers -108 then. A null argument
    // is replaced by m_user. Answers 0 otherwise, whatever the function did.
    static int fCall(const KC_CALLBACK* hook, intptr_t argument = 0);
};

// Registers the game's entry function in kcON_MAIN during static initialisation.
class KC_ENTRY_POINT
{
  public:
    explicit KC_ENTRY_POINT(KC_CALLBACK_FUNCTION entry);
};

// The float's bit pattern as an unsigned 32-bit integer.
uint32_t fFloatToDword(float value);

// The process entry: fires kcON_MAIN and answers what the firing answered.
int fRunMain();
} // namespace KEL

extern KEL::KC_CALLBACK* kcON_MAIN;
extern KEL::KC_CALLBACK* kcON_INIT;
extern KEL::KC_CALLBACK* kcON_START;
extern KEL::KC_CALLBACK* kcON_UPDATE;
extern KEL::KC_CALLBACK* kcON_DRAW;
extern KEL::KC_CALLBACK* kcON_ACTIVATE;
extern KEL::KC_CALLBACK* kcON_DEACTIVATE;
extern KEL::KC_CALLBACK* kcON_CLOSE;
extern KEL::KC_CALLBACK* kcON_KEY_DOWN;
extern KEL::KC_CALLBACK* kcON_KEY_UP;
extern KEL::KC_CALLBACK* kcON_MOUSE_MOVE;
extern KEL::KC_CALLBACK* kcON_OTHER;
extern KEL::KC_CALLBACK* kcON_ERROR;
extern KEL::KC_CALLBACK* kcON_RELEASE_IMAGE;

// The engine's one message text; error paths overwrite it before firing kcON_ERROR.
extern std::string kcMESSAGE;
