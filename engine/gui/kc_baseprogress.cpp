#include "engine/gui/kc_baseprogress.h"

namespace KEL
{
KC_BASEPROGRESS::KC_BASEPROGRESS(int32_t id) : KC_GUI_OBJECT(id) {}

KC_BASEPROGRESS::KC_BASEPROGRESS(int32_t id, float min, float max)
    : KC_GUI_OBJECT(id), m_min(min), m_max(max), m_value(min)
{
}

void KC_BASEPROGRESS::fSetRange(float min, float max)
{
    m_min = min;
    m_max = max;
}

void KC_BASEPROGRESS::fSetValue(float value)
{
    m_value = value;
    // Written so that a NaN value reads as the minimum: every frame and fill
    // computed from the ratio needs a real number.
    if (!(m_value >= m_min))
        m_value = m_min;
    if (m_value > m_max)
        m_value = m_max;
    // An empty range has no room to fill: the bar reads empty.
    const float span = m_max - m_min;
    m_ratio = span > 0.0f ? (m_value - m_min) / span : 0.0f;
    m_filled = m_ratio >= 1.0f;
    fRefresh();
}

void KC_BASEPROGRESS::fSetPercent(float percent)
{
    m_ratio = percent / 100.0f;
    // A NaN percent reads as empty, like any other percent below zero.
    if (!(m_ratio > 0.0f))
        m_ratio = 0.0f;
    if (m_ratio > 1.0f)
        m_ratio = 1.0f;
    m_value = m_min + (m_max - m_min) * m_ratio;
    m_filled = m_ratio >= 1.0f;
    fRefresh();
}

void KC_BASEPROGRESS::fApplyFilledRule()
{
    if (!m_filled)
    {
        m_armed = true;
        return;
    }
    if (!m_armed)
        return;
    m_armed = false;
    fFire(m_on_filled);
}
} // namespace KEL
