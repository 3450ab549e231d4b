/*
 * Runs back and forth between two points. It owns one KC_BOT_MOVE leg at a time and calls that
 * leg's fUpdate itself. When a leg finishes, the loop deletes it and builds the next one toward
 * whichever point the transform is not on. A stop message or fStop drops the leg, and updates then
 * report finished.
 */
#include "engine/scene/kc_bot_move_loop.h"

namespace KEL
{
KC_BOT_MOVE_LOOP::KC_BOT_MOVE_LOOP(KS_TRANSFORM3* transform, float time, float speed, float ax, float ay,
                                   float az, float bx, float by, float bz, float delay)
    : KC_BOT("bot_move_loop"), m_transform(transform), m_leg(nullptr), m_point_a(ax, ay, az),
      m_point_b(bx, by, bz), m_time(time), m_speed(speed), m_delay(delay)
{
    m_leg = fNewLeg(m_point_b);
}

KC_BOT_MOVE_LOOP::~KC_BOT_MOVE_LOOP()
{
    delete m_leg;
}

KC_BOT_MOVE* KC_BOT_MOVE_LOOP::fNewLeg(const KC_VECTOR3& target) const
{
    return new KC_BOT_MOVE(m_transform, m_time, m_speed, target.x, target.y, target.z, m_delay);
}

int KC_BOT_MOVE_LOOP::message(int number, intptr_t a, intptr_t b, intptr_t c, intptr_t d)
{
    if (number == KC_MSG_STOP)
    {
        fStop();
        return KC_BASE_CONTINUE;
    }
    // Every other message goes to the base unchanged.
    return KC_BOT::message(number, a, b, c, d);
}

int KC_BOT_MOVE_LOOP::fUpdate()
{
    if (!m_leg)
        return KC_BASE_FINISHED;
    if (m_leg->fUpdate() == KC_BASE_FINISHED)
    {
        // A leg ends exactly on its target, so the legs alternate.
        const KC_VECTOR3& next = m_transform->m_position == m_point_a ? m_point_b : m_point_a;
        delete m_leg;
        m_leg = fNewLeg(next);
    }
    return KC_BASE_CONTINUE;
}

void KC_BOT_MOVE_LOOP::fStop()
{
    if (!m_leg)
        return;
    delete m_leg;
    m_leg = nullptr;
    // The callback fires only on the first stop, because a second call finds no leg and returns
    // early.
    if (m_finish_callback)
        KC_CALLBACK::fCall(m_finish_callback, 0);
}
} // namespace KEL
