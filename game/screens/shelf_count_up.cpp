#include "game/screens/shelf_count_up.h"

#include <algorithm>
#include <cmath>

void SHELF_COUNT_UP::fStart(int32_t from_money, float from_experience, int32_t to_money, float to_experience)
{
    m_money = from_money;
    m_experience = from_experience;
    m_target_money = to_money;
    m_target_experience = to_experience;
    m_delay_time = 0.0f;
    m_step_time = 0.0f;
}

SHELF_COUNT_UP::TICK SHELF_COUNT_UP::fUpdate(float dt)
{
    TICK tick;
    if (m_delay_time < m_settings.delay)
    {
        m_delay_time += dt;
        return tick;
    }
    if (m_step_time < m_settings.step_delay)
    {
        m_step_time += dt;
        return tick;
    }
    tick.stepped = true;
    if (!m_step_set)
    {
        m_step = static_cast<float>(m_settings.increment);
        m_step_set = true;
    }
    if (m_money < m_target_money)
    {
        fStepMoney();
        tick.money_rose = true;
    }
    // Never past the target: the rank and the packs it opens follow the drawn experience.
    if (m_experience < m_target_experience)
        m_experience = std::min(m_experience + 1.0f, m_target_experience);
    m_step_time = 0.0f;
    if (fHasArrived())
    {
        fFinish();
        tick.finished = true;
    }
    return tick;
}

void SHELF_COUNT_UP::fStepMoney()
{
    // A step as large as the whole target shrinks to a part of what is left, for this and later count-ups.
    if (!(m_step < static_cast<float>(m_target_money)))
        m_step = static_cast<float>(0.4 * (static_cast<double>(m_target_money) - m_money));
    const double sum = std::trunc(static_cast<double>(m_money) + m_step);
    // A step below one unit (or an increment of 0) would never arrive: every step raises the money by one at
    // least.
    const double raised = std::max(sum, static_cast<double>(m_money) + 1.0);
    m_money = static_cast<int32_t>(std::min(raised, static_cast<double>(m_target_money)));
}

void SHELF_COUNT_UP::fFinish()
{
    m_money = m_target_money;
    m_experience = m_target_experience;
}

bool SHELF_COUNT_UP::fHasArrived() const
{
    return m_money >= m_target_money && m_experience >= m_target_experience;
}
