/*
 * Builds each behaviour with new and hands over its arguments untouched. The only check of its own
 * is the null test in the move-loop-from-transform maker. Construction side effects therefore
 * happen inside these calls. A move with no delay reads the transform's position at once, the
 * joints read both positions, and the curve moves dereference their end and control pointers.
 */
#include "engine/scene/kc_bot_makers.h"

#include "engine/core/kc_geometry.h"
#include "engine/scene/kc_bot_blink_analog.h"
#include "engine/scene/kc_bot_blink_pulse.h"
#include "engine/scene/kc_bot_blob.h"
#include "engine/scene/kc_bot_change_float.h"
#include "engine/scene/kc_bot_color.h"
#include "engine/scene/kc_bot_distance_joint.h"
#include "engine/scene/kc_bot_follow.h"
#include "engine/scene/kc_bot_lazy_blinker.h"
#include "engine/scene/kc_bot_move.h"
#include "engine/scene/kc_bot_move_bezier.h"
#include "engine/scene/kc_bot_move_cubebezier.h"
#include "engine/scene/kc_bot_move_loop.h"
#include "engine/scene/kc_bot_move_on.h"
#include "engine/scene/kc_bot_move_quadbezier.h"
#include "engine/scene/kc_bot_rigid_joint.h"
#include "engine/scene/kc_bot_rotate_on.h"
#include "engine/scene/kc_bot_rotate_to.h"
#include "engine/scene/kc_bot_scale.h"
#include "engine/scene/kc_bot_sleep.h"
#include "engine/scene/kc_bot_swing.h"
#include "engine/scene/kc_bot_switch.h"

namespace KEL
{
// With a delay of 0 or less, the constructor takes the direction from the position right now, so
// the transform must already stand where the move should begin.
KC_BOT_MOVE* fCreateBotMove(KS_TRANSFORM3* transform, float time, float speed, float x, float y, float z,
                            float delay)
{
    return new KC_BOT_MOVE(transform, time, speed, x, y, z, delay);
}

// The loop builds its first leg toward point B at once. Point A is only a turning point, and the
// transform is not moved to it first.
KC_BOT_MOVE_LOOP* fCreateBotMoveLoop(KS_TRANSFORM3* transform, float time, float speed, float ax, float ay,
                                     float az, float bx, float by, float bz, float delay)
{
    return new KC_BOT_MOVE_LOOP(transform, time, speed, ax, ay, az, bx, by, bz, delay);
}

KC_BOT_MOVE_LOOP* fCreateBotMoveLoopFromTransform(KS_TRANSFORM3* transform, float time, float speed,
                                                  float distance, float delay)
{
    // Null is tested here because the transform's position and rotation are read below. The other
    // makers pass a null pointer on unchecked.
    if (!transform)
        return nullptr;
    // (0, -1) turned by the angle: (sin a, -cos a).
    KC_VECTOR2 direction = fRotatePoint(0.0f, 0.0f, 0.0f, -1.0f, transform->m_rotation.z) * distance;
    // Both ends get z = 0 whatever the transform's z is, so the first leg also brings z to 0.
    // Example: at (10, 20) with angle 0 and distance 5, A is (10, 20) and B is (10, 15).
    const float ax = transform->m_position.x, ay = transform->m_position.y;
    return new KC_BOT_MOVE_LOOP(transform, time, speed, ax, ay, 0.0f, ax + direction.x, ay + direction.y,
                                0.0f, delay);
}

// The constructor ignores the third offset, and it only stores the delay without waiting for it.
KC_BOT_MOVE_ON* fCreateBotMoveOn(KS_TRANSFORM3* transform, float time, float speed, float dx, float dy,
                                 float unusedOffset, float delay)
{
    return new KC_BOT_MOVE_ON(transform, time, speed, dx, dy, unusedOffset, delay);
}

KC_BOT_ROTATE_TO* fCreateBotRotateTo(KS_TRANSFORM3* transform, float time, float speed, float x, float y,
                                     float z, float delay)
{
    return new KC_BOT_ROTATE_TO(transform, time, speed, x, y, z, delay);
}

KC_BOT_ROTATE_ON* fCreateBotRotateOn(KS_TRANSFORM3* transform, float time, float speed, float dx, float dy,
                                     float dz, float delay)
{
    return new KC_BOT_ROTATE_ON(transform, time, speed, dx, dy, dz, delay);
}

KC_BOT_SCALE* fCreateBotScale(KS_TRANSFORM3* transform, float time, float speed, float x, float y, float z,
                              float delay)
{
    return new KC_BOT_SCALE(transform, time, speed, x, y, z, delay);
}

KC_BOT_SWITCH* fCreateBotSwitch(KS_TRANSFORM3* transform, float duration, KS_TRANSFORM3 stateA,
                                KS_TRANSFORM3 stateB, float delay)
{
    return new KC_BOT_SWITCH(transform, duration, stateA, stateB, delay);
}

KC_BOT_BLOB* fCreateBotBlob(KS_TRANSFORM3* transform, float duration, float amplitude, float frequency,
                            float damping, float startScale, float endScale, float pause, bool repeat)
{
    return new KC_BOT_BLOB(transform, duration, amplitude, frequency, damping, startScale, endScale, pause,
                           repeat);
}

KC_BOT_SLEEP* fCreateBotSleep(float* target, KC_CALLBACK* callback, float duration, float value)
{
    return new KC_BOT_SLEEP(target, callback, duration, value);
}

KC_BOT_SWING* fCreateBotSwing(float* target, float amplitude, float startPhase, float period, float delay)
{
    return new KC_BOT_SWING(target, amplitude, startPhase, period, delay);
}

// The control and end pointers are dereferenced during construction, so neither may be null.
KC_BOT_MOVE_QUADBEZIER* fCreateBotMoveQuadBezier(KS_TRANSFORM3* transform, const KC_VECTOR3* control,
                                                 const KC_VECTOR3* end, float time, float speed, float delay)
{
    return new KC_BOT_MOVE_QUADBEZIER(transform, control, end, time, speed, delay);
}

// All three pointers are dereferenced during construction, and the two controls are copied into
// the behaviour.
KC_BOT_MOVE_CUBEBEZIER* fCreateBotMoveCubeBezier(KS_TRANSFORM3* transform, const KC_VECTOR3* control1,
                                                 const KC_VECTOR3* control2, const KC_VECTOR3* end,
                                                 float time, float speed, float delay)
{
    return new KC_BOT_MOVE_CUBEBEZIER(transform, control1, control2, end, time, speed, delay);
}

// The list is copied, so fPrepare later adds the start and the end to the copy and not to the
// caller's vector.
KC_BOT_MOVE_BEZIER* fCreateBotMoveBezier(KS_TRANSFORM3* transform, const std::vector<KC_VECTOR3>& controls,
                                         const KC_VECTOR3* end, float time, float speed, float delay)
{
    return new KC_BOT_MOVE_BEZIER(transform, controls, end, time, speed, delay);
}

KC_BOT_CHANGE_FLOAT* fCreateBotChangeFloat(float* target, float amount, float time, float rate, float delay)
{
    return new KC_BOT_CHANGE_FLOAT(target, amount, time, rate, delay);
}

// The rigid joint computes its offset from both positions in the initialiser list, so neither
// pointer may be null.
KC_BOT_RIGID_JOINT* fCreateBotRigidJoint(KS_TRANSFORM3* moved, KS_TRANSFORM3* followed, float duration,
                                         float delay)
{
    return new KC_BOT_RIGID_JOINT(moved, followed, duration, delay);
}

// The distance joint reads both positions in its constructor to take its first planar offset.
KC_BOT_DISTANCE_JOINT* fCreateBotDistanceJoint(KS_TRANSFORM3* moved, KS_TRANSFORM3* followed, float duration,
                                               float delay)
{
    return new KC_BOT_DISTANCE_JOINT(moved, followed, duration, delay);
}

// The follower is not moved here; the first step comes on the first update after the delay.
KC_BOT_FOLLOW* fCreateBotFollow(KS_TRANSFORM3* follower, KS_TRANSFORM3* leader, float speed, float duration,
                                bool stopOnArrival, float delay)
{
    return new KC_BOT_FOLLOW(follower, leader, speed, duration, stopOnArrival, delay);
}

KC_BOT_COLOR* fCreateBotColor(KC_VERTEX_ARRAY* mesh, float duration, KC_COLOR target, float delay)
{
    return new KC_BOT_COLOR(mesh, duration, target, delay);
}

KC_BOT_BLINK_PULSE* fCreateBotBlinkPulse(KC_VERTEX_ARRAY* mesh, int32_t lowestAlpha, int32_t highestAlpha,
                                         float shortestPeriod, float longestPeriod, int32_t groupSize,
                                         float pause, bool endless, float duration, float delay)
{
    return new KC_BOT_BLINK_PULSE(mesh, lowestAlpha, highestAlpha, shortestPeriod, longestPeriod, groupSize,
                                  pause, endless, duration, delay);
}

KC_BOT_BLINK_ANALOG* fCreateBotBlinkAnalog(KC_VERTEX_ARRAY* mesh, int32_t lowestAlpha, int32_t highestAlpha,
                                           float shortestPeriod, float longestPeriod, int32_t groupSize,
                                           float pause, bool endless, float duration, float delay)
{
    return new KC_BOT_BLINK_ANALOG(mesh, lowestAlpha, highestAlpha, shortestPeriod, longestPeriod, groupSize,
                                   pause, endless, duration, delay);
}

// The blinker starts with no fades to run, so updates leave the mesh alone until fStart,
// fBlinkOnce, fToggle or fSetState is called.
KC_BOT_LAZY_BLINKER* fCreateBotLazyBlinker(KC_VERTEX_ARRAY* mesh, int32_t state, float fadeTime,
                                           float holdTime)
{
    return new KC_BOT_LAZY_BLINKER(mesh, state, fadeTime, holdTime);
}
} // namespace KEL
