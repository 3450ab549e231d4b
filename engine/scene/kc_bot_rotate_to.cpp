#include "engine/scene/kc_bot_rotate_to.h"

namespace KEL
{
KC_BOT_ROTATE_TO::KC_BOT_ROTATE_TO(KS_TRANSFORM3* transform, float time, float speed, float x, float y,
                                   float z, float delay)
    : KC_BOT_ROTATE_ON(transform, time, speed, 0.0f, 0.0f, 0.0f, delay)
{
    // The base applied the rule to a zero change; start again from the arguments.
    m_time = time;
    m_speed = speed;
    fSetChange(KC_VECTOR3(x, y, z) - transform->m_rotation);
}
} // namespace KEL
