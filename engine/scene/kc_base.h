#pragma once
// The root of every behaviour: a small object that changes one thing a little
// on every update tick and reports when it has finished. Everything reaches a
// behaviour through one virtual handler, message(number, a, b, c, d); the four
// words are pointer-sized, since some carry pointers (a KC_CALLBACK for 39).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/kc_result.h"

namespace KEL
{
enum KC_BASE_MSG : int
{
    KC_MSG_UPDATE = 1,
    KC_MSG_DRAW = 2,
    KC_MSG_4 = 4,             // sent by fSendMsg4, handled by no class
    KC_MSG_SET_POSITION = 12, // a, b: x and y as float bit patterns
    KC_MSG_STOP = 27,
    KC_MSG_SET_FINISH_CALLBACK = 39, // d: a KC_CALLBACK*, or 0 to clear
};

enum KC_BASE_RESULT : int
{
    KC_BASE_CONTINUE = 0,
    KC_BASE_FINISHED = KC_RESULT_FINISHED,   // the owner deletes the behaviour
    KC_BASE_STOP_PASS = KC_RESULT_STOP_PASS, // the manager's pass returns at once
};

class KC_BASE;
// The plain list an owner walks once per update tick with fUpdateBots.
using KC_BOT_LIST = std::vector<KC_BASE*>;

class KC_BASE
{
  public:
    std::string m_name = "nonamed";
    std::string m_last_name = "nolastname"; // used only by the manager's filters
    char m_tag[4];                          // four characters, compared as one 32-bit value
    int32_t m_unused = 0;
    uint8_t m_update_level = 1;
    uint8_t m_draw_level = 1;
    float m_sort_key = 0.0f; // the manager keeps the largest first
    int32_t m_spare = 0;     // cleared when the manager detaches the behaviour
    KC_BOT_LIST m_bots;      // the list only (not what it points to) goes with the object

    KC_BASE();
    virtual ~KC_BASE() = default;
    KC_BASE(const KC_BASE&) = delete;
    KC_BASE& operator=(const KC_BASE&) = delete;

    virtual int message(int number, intptr_t a, intptr_t b, intptr_t c, intptr_t d) = 0;

    int fUpdate() { return message(KC_MSG_UPDATE, 0, 0, 0, 0); }
    int fSendMsg4() { return message(KC_MSG_4, 0, 0, 0, 0); }
    bool fIsName(const char* name) const { return name && m_name == name; }
    bool fIsLastName(const char* name) const { return name && m_last_name == name; }
    uint32_t fGetTag() const;
    bool fIsTag(uint32_t tag) const { return fGetTag() == tag; }
};

// Stores c0 to c3 at positions 0 to 3 and returns the destination.
char* fMakeTag(char* destination, char c0, char c1, char c2, char c3);
// The 32-bit value of four tag characters: c0 in the lowest byte.
constexpr uint32_t fTagValue(char c0, char c1, char c2, char c3)
{
    return uint32_t(uint8_t(c0)) | uint32_t(uint8_t(c1)) << 8 | uint32_t(uint8_t(c2)) << 16 |
           uint32_t(uint8_t(c3)) << 24;
}

// The float carried as a bit pattern in a message word, and back.
float fWordToFloat(intptr_t word);
intptr_t fFloatToWord(float value);

// One update pass: message 1 to each element in order; an element answering
// -113 is deleted and erased (the next one then takes its index). Every other
// answer, -109 included, moves on. A null list does nothing.
void fUpdateBots(KC_BOT_LIST* bots);
void fSendMsg4ToBots(KC_BOT_LIST* bots);
// The message with four zero words to every element; nothing is removed.
void fSendMessageToBots(KC_BOT_LIST* bots, int number);
} // namespace KEL
