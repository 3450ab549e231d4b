#pragma once
// What the two random blinks share: a mesh whose alpha changes to random
// values over random periods, optionally in groups with a pause between them,
// for a duration or endlessly. DERIVED supplies fChange() (run on every
// active tick) and keeps its own scratch colour in m_scratch.
#include "engine/core/kc_random.h"
#include "engine/core/kc_vertex_array.h"
#include "engine/scene/kc_bot.h"

namespace KEL
{
template <typename DERIVED> class KC_BOT_BLINK : public KC_BOT<DERIVED>
{
  public:
    KC_BOT_BLINK(const char* name, KC_VERTEX_ARRAY* mesh, int32_t lowestAlpha, int32_t highestAlpha,
                 float shortestPeriod, float longestPeriod, int32_t groupSize, float pause, bool endless,
                 float duration, float delay)
        : KC_BOT<DERIVED>(name), m_mesh(mesh), m_lowest_alpha(lowestAlpha), m_highest_alpha(highestAlpha),
          m_shortest_period(shortestPeriod), m_longest_period(longestPeriod), m_group_size(groupSize),
          m_pause(pause), m_duration(duration), m_endless(endless), m_delay(delay), m_pause_left(pause),
          m_scratch(mesh->fGetColor())
    {
    }

    int fUpdate()
    {
        if (fDelayRunning(m_delay))
            return KC_BASE_CONTINUE;
        // With no groups the blink never ends.
        if (m_duration <= 0.0f && !m_endless && m_group_size != 0)
        {
            m_mesh->fSetColor(fWithAlpha(m_scratch, 255));
            return this->fFinish();
        }
        const float dt = fBotFrameTime();
        if (m_group_size != 0 && m_changes_in_group == m_group_size)
        {
            if (m_pause_left > 0.0f)
            {
                m_pause_left -= dt;
                m_duration -= dt; // the duration keeps running during the rest
                return KC_BASE_CONTINUE;
            }
            m_changes_in_group = 0;
            m_pause_left = m_pause;
        }
        static_cast<DERIVED*>(this)->fChange();
        m_duration -= dt;
        m_period_left -= dt;
        return KC_BASE_CONTINUE;
    }

    KC_VERTEX_ARRAY* m_mesh;
    int32_t m_lowest_alpha;
    int32_t m_highest_alpha;
    float m_shortest_period;
    float m_longest_period;
    int32_t m_group_size; // changes per group; 0 = no groups
    float m_pause;
    float m_duration;
    bool m_endless;
    float m_delay;
    float m_period_left = 0.0f;
    int32_t m_changes_in_group = 0;
    float m_pause_left;
    KC_COLOR m_scratch; // the colour applied last

  protected:
    // The colour with its alpha byte replaced by the value's low byte.
    static KC_COLOR fWithAlpha(KC_COLOR colour, int alpha)
    {
        return KC_COLOR((colour.fGetValue() & 0x00FFFFFFu) | (uint32_t(alpha) & 0xFFu) << 24);
    }
    static float fDrawPeriod(float shortest, float longest)
    {
        return kcRANDOM ? kcRANDOM->fGetFloat(shortest, longest) : shortest;
    }
    static int fDrawAlpha(int lowest, int highest)
    {
        return kcRANDOM ? kcRANDOM->fGetInt(lowest, highest) : lowest;
    }
    void fApplyAlpha(int alpha)
    {
        m_scratch = fWithAlpha(m_mesh->fGetColor(), alpha);
        m_mesh->fSetColor(m_scratch);
    }
};
} // namespace KEL
