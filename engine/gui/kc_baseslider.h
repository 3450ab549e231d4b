#pragma once
// The value slider without its look: a value in a range shown by a thumb that
// moves along a straight track between two step buttons. The start button
// lowers the value by one step, the end button raises it, and the thumb can be
// dragged, the value following in whole steps. Codes: 3 and 4 a part entered
// or left, 7 a part pressed, 10 the value changed or the thumb was let go.
#include <memory>

#include "engine/core/kc_color.h"
#include "engine/core/kc_point.h"
#include "engine/core/kc_vector2.h"
#include "engine/core/ks_transform3.h"
#include "engine/gui/kc_gui_object.h"
#include "engine/render/kc_hit_shape.h"

namespace KEL
{
class KC_BASESLIDER : public KC_GUI_OBJECT
{
  public:
    // Part states: the frame within each part's group of three.
    enum PART_STATE : int32_t
    {
        kIdle = 0,
        kUnder = 1,
        kPressed = 2,
    };

    // Range 0 to 100, step 1, hit radius 15, track (-50, 0) to (50, 0) about the origin.
    KC_BASESLIDER(int32_t id, float buttonSize, float distance);
    // The track from start to end in the parent's coordinates (the outer edges
    // of the buttons); the widget is centred on it.
    KC_BASESLIDER(int32_t id, KC_VECTOR2 start, KC_VECTOR2 end, float buttonSize, float radius,
                  float distance, float min, float max, float step, float value);
    ~KC_BASESLIDER() override;

    KC_GUI_EVENT* fOnUpdate() override { return nullptr; }
    KC_GUI_EVENT* fOnRelease() override;
    KC_GUI_EVENT* fOnPress() override;
    KC_GUI_EVENT* fOnHover() override;

    // Kept within the range (the minimum wins in an inverted range); the thumb follows.
    void fSetValue(float value);
    float fGetValue() const { return m_value; }
    void fStep(int32_t n) { fSetValue(m_value + m_step * float(n)); }
    // An empty range keeps the thumb at the start of its run and the value at the minimum.
    void fSetRange(float min, float max);
    float fGetMin() const { return m_min; }
    float fGetMax() const { return m_max; }
    float fGetStep() const { return m_step; }

    // The button centres relative to the widget.
    void fSetTrack(KC_VECTOR2 start, KC_VECTOR2 end);
    // Moves both ends half a button inwards, centres the widget between them
    // and makes them relative to it.
    void fCenterTrack(KC_VECTOR2& start, KC_VECTOR2& end, float size);
    void fSetRadius(float radius);
    float fGetRadius() const;
    float fGetButtonSize() const { return m_button_size; }
    // From the outer edge of one button to the outer edge of the other.
    float fGetLength() const;

    bool fNearTrack() const;
    void fHoverPart(int32_t& state, KC_HIT_SHAPE* shape);
    void fDrag();
    void fDrawDebug();
    void fDrawDotCircle(int32_t x, int32_t y, int32_t radius, int32_t side, KC_COLOR colour);

    int32_t fGetDecState() const { return m_dec_state; }
    int32_t fGetIncState() const { return m_inc_state; }
    int32_t fGetThumbState() const { return m_thumb_state; }
    bool fIsDragging() const { return m_dragging; }
    KC_VECTOR2 fGetThumbPosition() const;
    KC_VECTOR2 fGetStartPosition() const;
    KC_VECTOR2 fGetEndPosition() const;
    KC_VECTOR2 fGetUnitVector() const { return m_unit_vector; }
    KC_VECTOR2 fGetOffsetVector() const { return m_offset_vector; }
    KC_VECTOR2 fGetDirection() const { return m_direction; }

  protected:
    void fPlaceThumb(KC_VECTOR2 at);
    // The step's whole part that a drag snaps to: at least 1.
    int32_t fSnapStep() const;

    float m_offset;
    float m_min = 0.0f;
    float m_max = 100.0f;
    float m_step = 1.0f;
    float m_value = 0.0f;
    KC_VECTOR2 m_start{-50.0f, 0.0f};
    KC_VECTOR2 m_end{50.0f, 0.0f};
    float m_button_size;
    int32_t m_dec_state = kIdle;
    int32_t m_inc_state = kIdle;
    int32_t m_thumb_state = kIdle;
    bool m_dragging = false;
    KC_POINT m_box_min{0, 0};
    KC_POINT m_box_max{0, 0};
    KC_VECTOR2 m_unit_vector{0.0f, 0.0f};
    KC_VECTOR2 m_offset_vector{0.0f, 0.0f};
    KC_VECTOR2 m_direction{0.0f, 0.0f};
    std::unique_ptr<KC_HIT_SHAPE> m_dec_shape; // on the part transforms
    std::unique_ptr<KC_HIT_SHAPE> m_inc_shape;
    std::unique_ptr<KC_HIT_SHAPE> m_thumb_shape;
    std::unique_ptr<KS_TRANSFORM3> m_dec_transform; // under the widget's
    std::unique_ptr<KS_TRANSFORM3> m_inc_transform;
    std::unique_ptr<KS_TRANSFORM3> m_thumb_transform;

  private:
    void fCreateParts(float radius);
    void fMakePart(std::unique_ptr<KS_TRANSFORM3>& transform, std::unique_ptr<KC_HIT_SHAPE>& shape,
                   float radius);
    void fComputeBox();
};
} // namespace KEL
