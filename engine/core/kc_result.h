#pragma once
// The engine's integer result codes. Operations answer 1 (or 0) on success,
// -1 on a general failure, and one of the negative codes below otherwise.

namespace KEL
{
enum KC_RESULT : int
{
    KC_RESULT_OK = 1,
    KC_RESULT_NONE = 0,
    KC_RESULT_FAIL = -1,
    KC_RESULT_CLICKED = -102,        // a widget or sprite button was clicked
    KC_RESULT_CHANGED = -105,        // a fade animation changed its cell
    KC_RESULT_NOT_FOUND = -108,      // missing hook object or resource; quit request in the game
    KC_RESULT_STOP_PASS = -109,      // a behaviour stops the current pass
    KC_RESULT_SHORT_READ = -109,     // a file read returned fewer bytes than asked
    KC_RESULT_UNAVAILABLE = -110,    // repository already registered, device reset, video ended
    KC_RESULT_BAD_DATA = -112,       // default texture came back, or undecodable sound data
    KC_RESULT_FINISHED = -113,       // behaviour finished, or no current audio context
    KC_RESULT_ALREADY_LOADED = -117, // resource already loaded as a byte buffer
    KC_RESULT_WRONG_TYPE = -118,     // resource loaded as another type
    KC_RESULT_GAME_ENTRY = -100500,  // the game entry's own result when its loop ends
};
} // namespace KEL
