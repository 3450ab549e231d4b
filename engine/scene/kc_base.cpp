/*
 * Gives base objects a four-character tag, turns a float's 32 bits into a pointer-sized word and
 * back, and drives lists of bots: an update pass deletes and removes every bot that reports it
 * finished, and a message goes to each bot in list order.
 */
#include "engine/scene/kc_base.h"

#include <cstring>

namespace KEL
{
KC_BASE::KC_BASE()
{
    fMakeTag(m_tag, 'n', 'o', 'i', 'd');
}

uint32_t KC_BASE::fGetTag() const
{
    return fTagValue(m_tag[0], m_tag[1], m_tag[2], m_tag[3]);
}

char* fMakeTag(char* destination, char c0, char c1, char c2, char c3)
{
    destination[0] = c0;
    destination[1] = c1;
    destination[2] = c2;
    destination[3] = c3;
    return destination;
}

float fWordToFloat(intptr_t word)
{
    // Only the low 32 bits of the word count; memcpy moves them without breaking aliasing rules,
    // so fFloatToWord(1.0f) read back here gives 1.0f again.
    uint32_t bits = static_cast<uint32_t>(word);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

intptr_t fFloatToWord(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return static_cast<intptr_t>(bits);
}

void fUpdateBots(KC_BOT_LIST* bots)
{
    if (!bots)
        return;
    size_t index = 0;
    while (index < bots->size())
    {
        KC_BASE* bot = (*bots)[index];
        if (bot->fUpdate() == KC_BASE_FINISHED)
        {
            delete bot;
            bots->erase(bots->begin() + static_cast<std::ptrdiff_t>(index));
            // The index stays put because erase moves the next bot into this slot: with A, B, C
            // and A finished, B is updated next at index 0.
            continue;
        }
        ++index;
    }
}

void fSendMessageToBots(KC_BOT_LIST* bots, int number)
{
    if (!bots)
        return;
    for (size_t i = 0; i < bots->size(); ++i)
        (*bots)[i]->message(number, 0, 0, 0, 0);
}

void fSendMsg4ToBots(KC_BOT_LIST* bots)
{
    fSendMessageToBots(bots, KC_MSG_4);
}
} // namespace KEL
