#pragma once
// Rotates a transform by the difference between target angles and the angles
// it had when the behaviour was made.
#include "engine/scene/kc_bot_rotate_on.h"

namespace KEL
{
class KC_BOT_ROTATE_TO : public KC_BOT_ROTATE_ON
{
  public:
    KC_BOT_ROTATE_TO(KS_TRANSFORM3* transform, float time, float speed, float x, float y, float z,
                     float delay);
};
} // namespace KEL
