/*
 * Declares one maker for each movement, joint, timer and colour behaviour, and forward-declares
 * the behaviour classes. An includer therefore needs only the core types named in the signatures.
 * The position makers take absolute points or offsets as the comments below note, and the curve
 * makers take their points through pointers that are read at once.
 */
#pragma once
// One maker per behaviour class: each allocates the behaviour with new and
// passes its arguments to the constructor unchanged. The caller owns the
// result and puts it into a list or the behaviour manager.
#include <vector>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_color.h"
#include "engine/core/kc_vector3.h"
#include "engine/core/kc_vertex_array.h"
#include "engine/core/ks_transform3.h"
#include "engine/scene/kc_base.h"

namespace KEL
{
// Forward declarations are enough because the makers only return pointers. A caller that touches a
// returned behaviour's members must include that behaviour's own header.
class KC_BOT_MOVE;
class KC_BOT_MOVE_LOOP;
class KC_BOT_MOVE_ON;
class KC_BOT_ROTATE_TO;
class KC_BOT_ROTATE_ON;
class KC_BOT_SCALE;
class KC_BOT_SWITCH;
class KC_BOT_BLOB;
class KC_BOT_SLEEP;
class KC_BOT_SWING;
class KC_BOT_CHANGE_FLOAT;
class KC_BOT_MOVE_QUADBEZIER;
class KC_BOT_MOVE_CUBEBEZIER;
class KC_BOT_MOVE_BEZIER;
class KC_BOT_RIGID_JOINT;
class KC_BOT_DISTANCE_JOINT;
class KC_BOT_FOLLOW;
class KC_BOT_COLOR;
class KC_BOT_BLINK_PULSE;
class KC_BOT_BLINK_ANALOG;
class KC_BOT_LAZY_BLINKER;

// x, y, z is an absolute target point. The move works out its own offset from the position it
// starts at.
KC_BOT_MOVE* fCreateBotMove(KS_TRANSFORM3* transform, float time, float speed, float x, float y, float z,
                            float delay);
// a and b are absolute points. The first leg heads for b from wherever the transform stands, and
// later legs alternate between the two points.
KC_BOT_MOVE_LOOP* fCreateBotMoveLoop(KS_TRANSFORM3* transform, float time, float speed, float ax, float ay,
                                     float az, float bx, float by, float bz, float delay);
// Swings from where the transform stands along the way it faces (screen up
// at angle 0) for the distance and back. A null transform makes nothing.
KC_BOT_MOVE_LOOP* fCreateBotMoveLoopFromTransform(KS_TRANSFORM3* transform, float time, float speed,
                                                  float distance, float delay);
// dx and dy are an offset from the current position. Only x and y change, and the third offset is
// ignored.
KC_BOT_MOVE_ON* fCreateBotMoveOn(KS_TRANSFORM3* transform, float time, float speed, float dx, float dy,
                                 float unusedOffset, float delay);
KC_BOT_ROTATE_TO* fCreateBotRotateTo(KS_TRANSFORM3* transform, float time, float speed, float x, float y,
                                     float z, float delay);
KC_BOT_ROTATE_ON* fCreateBotRotateOn(KS_TRANSFORM3* transform, float time, float speed, float dx, float dy,
                                     float dz, float delay);
KC_BOT_SCALE* fCreateBotScale(KS_TRANSFORM3* transform, float time, float speed, float x, float y, float z,
                              float delay);
// Both states are passed by value, so the switch works with copies taken at the call.
KC_BOT_SWITCH* fCreateBotSwitch(KS_TRANSFORM3* transform, float duration, KS_TRANSFORM3 stateA,
                                KS_TRANSFORM3 stateB, float delay);
KC_BOT_BLOB* fCreateBotBlob(KS_TRANSFORM3* transform, float duration, float amplitude, float frequency,
                            float damping, float startScale, float endScale, float pause, bool repeat);
KC_BOT_SLEEP* fCreateBotSleep(float* target, KC_CALLBACK* callback, float duration, float value);
KC_BOT_SWING* fCreateBotSwing(float* target, float amplitude, float startPhase, float period, float delay);
// The curve begins at the transform's position when the move starts, not at the point given when
// the behaviour is made.
KC_BOT_MOVE_QUADBEZIER* fCreateBotMoveQuadBezier(KS_TRANSFORM3* transform, const KC_VECTOR3* control,
                                                 const KC_VECTOR3* end, float time, float speed, float delay);
KC_BOT_MOVE_CUBEBEZIER* fCreateBotMoveCubeBezier(KS_TRANSFORM3* transform, const KC_VECTOR3* control1,
                                                 const KC_VECTOR3* control2, const KC_VECTOR3* end,
                                                 float time, float speed, float delay);
// The controls may be empty, which leaves a straight line from start to end.
KC_BOT_MOVE_BEZIER* fCreateBotMoveBezier(KS_TRANSFORM3* transform, const std::vector<KC_VECTOR3>& controls,
                                         const KC_VECTOR3* end, float time, float speed, float delay);
KC_BOT_CHANGE_FLOAT* fCreateBotChangeFloat(float* target, float amount, float time, float rate, float delay);
// Duration 0 makes the joint hold with no end of its own. A negative duration finishes on the
// first update after the delay.
KC_BOT_RIGID_JOINT* fCreateBotRigidJoint(KS_TRANSFORM3* moved, KS_TRANSFORM3* followed, float duration,
                                         float delay);
KC_BOT_DISTANCE_JOINT* fCreateBotDistanceJoint(KS_TRANSFORM3* moved, KS_TRANSFORM3* followed, float duration,
                                               float delay);
// speed is the share of the gap closed per unit of frame time, not a distance per second.
KC_BOT_FOLLOW* fCreateBotFollow(KS_TRANSFORM3* follower, KS_TRANSFORM3* leader, float speed, float duration,
                                bool stopOnArrival, float delay);

// The colour behaviours act on a mesh through its vertex array (a KC_MESH is one).
KC_BOT_COLOR* fCreateBotColor(KC_VERTEX_ARRAY* mesh, float duration, KC_COLOR target, float delay);
KC_BOT_BLINK_PULSE* fCreateBotBlinkPulse(KC_VERTEX_ARRAY* mesh, int32_t lowestAlpha, int32_t highestAlpha,
                                         float shortestPeriod, float longestPeriod, int32_t groupSize,
                                         float pause, bool endless, float duration, float delay);
KC_BOT_BLINK_ANALOG* fCreateBotBlinkAnalog(KC_VERTEX_ARRAY* mesh, int32_t lowestAlpha, int32_t highestAlpha,
                                           float shortestPeriod, float longestPeriod, int32_t groupSize,
                                           float pause, bool endless, float duration, float delay);
// state, fadeTime and holdTime only configure the blinker. Nothing fades until a start call.
KC_BOT_LAZY_BLINKER* fCreateBotLazyBlinker(KC_VERTEX_ARRAY* mesh, int32_t state, float fadeTime,
                                           float holdTime);
} // namespace KEL
