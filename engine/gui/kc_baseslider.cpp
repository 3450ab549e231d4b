/*
 * Builds a slider from three circular hit parts, two step buttons at the ends of the track and a
 * thumb, each on its own transform parented to the widget's. The geometry follows a fixed chain.
 * fSetTrack places the buttons and recomputes the box. fSetRange turns the track length, the
 * button offset and the range into an offset vector and a per-unit vector. fSetValue then places
 * the thumb from those vectors. Input runs hover, press, release: hover sets focus and the part
 * states, press marks the one part under the pointer, release steps the value or lets go of the
 * thumb, and hover drives the drag while the thumb is held.
 */
#include "engine/gui/kc_baseslider.h"

#include <cmath>

#include "engine/core/kc_input.h"
#include "engine/core/ks_transform3.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_render_device.h"

namespace KEL
{
namespace
{
constexpr float kcDEFAULT_RADIUS = 15.0f;
constexpr float kcNEAR_SLACK = 0.05f;

// The transform must be non-null; z is dropped.
KC_VECTOR2 fXY(const KS_TRANSFORM3* transform)
{
    return KC_VECTOR2(transform->m_position.x, transform->m_position.y);
}
} // namespace

// The offset is distance in button sizes: buttonSize 20 with distance 0.5 keeps the thumb's run 10
// units in from each button centre.
KC_BASESLIDER::KC_BASESLIDER(int32_t id, float buttonSize, float distance)
    : KC_GUI_OBJECT(id), m_offset(buttonSize * distance), m_button_size(buttonSize)
{
    m_kind = kcGUI_KIND_SLIDER;
    // The parts must exist before fSetTrack, which writes to their transforms.
    fCreateParts(kcDEFAULT_RADIUS);
    fSetTrack(KC_VECTOR2(-50.0f, 0.0f), KC_VECTOR2(50.0f, 0.0f));
}

KC_BASESLIDER::KC_BASESLIDER(int32_t id, KC_VECTOR2 start, KC_VECTOR2 end, float buttonSize, float radius,
                             float distance, float min, float max, float step, float value)
    : KC_GUI_OBJECT(id), m_offset(buttonSize * distance), m_min(min), m_max(max), m_step(step),
      m_value(value), m_start(start), m_end(end), m_button_size(buttonSize)
{
    m_kind = kcGUI_KIND_SLIDER;
    // These are copies, so m_start and m_end keep the caller's unshifted ends, which fNearTrack
    // measures against.
    KC_VECTOR2 s = start;
    KC_VECTOR2 e = end;
    fCenterTrack(s, e, buttonSize);
    fCreateParts(radius);
    fSetTrack(s, e);
}

void KC_BASESLIDER::fCreateParts(float radius)
{
    fMakePart(m_dec_transform, m_dec_shape, radius);
    fMakePart(m_inc_transform, m_inc_shape, radius);
    fMakePart(m_thumb_transform, m_thumb_shape, radius);
}

void KC_BASESLIDER::fMakePart(std::unique_ptr<KS_TRANSFORM3>& transform, std::unique_ptr<KC_HIT_SHAPE>& shape,
                              float radius)
{
    // Parenting to the widget's transform makes part positions relative to the widget. The shape
    // is built on the transform, so the transform is created first.
    transform = std::make_unique<KS_TRANSFORM3>();
    transform->fSetParent(m_transform.get());
    shape = std::make_unique<KC_HIT_SHAPE>(KC_HIT_SHAPE::KIND_CIRCLE, transform.get(), radius, 0.0f);
}

// The subclasses' sprites on the part transforms are gone before the parts.
KC_BASESLIDER::~KC_BASESLIDER() = default;

KC_VECTOR2 KC_BASESLIDER::fGetThumbPosition() const
{
    return fXY(m_thumb_transform.get());
}

KC_VECTOR2 KC_BASESLIDER::fGetStartPosition() const
{
    return fXY(m_dec_transform.get());
}

KC_VECTOR2 KC_BASESLIDER::fGetEndPosition() const
{
    return fXY(m_inc_transform.get());
}

void KC_BASESLIDER::fPlaceThumb(KC_VECTOR2 at)
{
    m_thumb_transform->m_position.x = at.x;
    m_thumb_transform->m_position.y = at.y;
}

void KC_BASESLIDER::fSetValue(float value)
{
    m_value = value;
    if (m_value > m_max)
        m_value = m_max;
    if (m_value < m_min)
        m_value = m_min;
    // With start (-40,0), offset vector (10,0), unit vector (0.6,0) and min 0, value 50 puts the
    // thumb at (-40+10+30, 0) = (0,0).
    fPlaceThumb(fGetStartPosition() + m_offset_vector + m_unit_vector * (m_value - m_min));
}

void KC_BASESLIDER::fSetRange(float min, float max)
{
    m_min = min;
    m_max = max;
    KC_VECTOR2 u = fGetEndPosition() - fGetStartPosition();
    const float length = u.fLength();
    u.fNormalize();
    // The absolute span keeps the per-unit length positive in an inverted range as well.
    const float span = std::fabs(max - min);
    // An empty range has no room to move in: the thumb stays at the start of its run.
    const float unitLength = span > 0.0f ? (length - 2.0f * m_offset) / span : 0.0f;
    m_offset_vector = u * m_offset;
    m_unit_vector = u * unitLength;
    // Re-places the thumb with the new vectors and clamps the current value to the new range.
    fSetValue(m_value);
}

void KC_BASESLIDER::fComputeBox()
{
    const KC_VECTOR2 s = fGetStartPosition();
    const KC_VECTOR2 e = fGetEndPosition();
    // The radius is cut to whole pixels, and the box grows by it on every side so that it covers
    // both button circles.
    const int32_t r = int32_t(fGetRadius());
    m_box_min = KC_POINT(int32_t(std::fmin(s.x, e.x)) - r, int32_t(std::fmin(s.y, e.y)) - r);
    m_box_max = KC_POINT(int32_t(std::fmax(s.x, e.x)) + r, int32_t(std::fmax(s.y, e.y)) + r);
}

void KC_BASESLIDER::fSetTrack(KC_VECTOR2 start, KC_VECTOR2 end)
{
    m_dec_transform->fSetPosition(start.x, start.y, 0.0f);
    m_inc_transform->fSetPosition(end.x, end.y, 0.0f);
    // fDrag moves the thumb along this direction.
    m_direction = end - start;
    m_direction.fNormalize();
    fComputeBox();
    // Recomputes the offset and unit vectors from the new button positions.
    fSetRange(m_min, m_max);
}

void KC_BASESLIDER::fCenterTrack(KC_VECTOR2& start, KC_VECTOR2& end, float size)
{
    KC_VECTOR2 d = end - start;
    d.fNormalize();
    // For example, start (0,0), end (120,0) and size 20: the ends become (10,0) and (110,0), the
    // widget goes to (60,0), and the ends end up at (-50,0) and (50,0).
    start += d * (size / 2.0f);
    end -= d * (size / 2.0f);
    const KC_VECTOR2 middle = (start + end) / 2.0f;
    m_transform->m_position.x = middle.x;
    m_transform->m_position.y = middle.y;
    start -= middle;
    end -= middle;
}

void KC_BASESLIDER::fSetRadius(float radius)
{
    for (KC_HIT_SHAPE* shape : {m_dec_shape.get(), m_inc_shape.get(), m_thumb_shape.get()})
        shape->fSetRadius(radius);
    fComputeBox();
    fSetRange(m_min, m_max);
}

float KC_BASESLIDER::fGetRadius() const
{
    return m_dec_shape->fGetWidth();
}

float KC_BASESLIDER::fGetLength() const
{
    // Adds one button size, half a button past each centre, which undoes the half moved inwards by
    // fCenterTrack.
    return (fGetEndPosition() - fGetStartPosition()).fLength() + m_button_size;
}

// Inside the ellipse with foci at the track's ends, 1.05 times their distance across.
bool KC_BASESLIDER::fNearTrack() const
{
    const KC_VECTOR2 p(fMouseX(), fMouseY());
    KC_VECTOR2 a = m_start;
    KC_VECTOR2 b = m_end;
    const KS_TRANSFORM3 world = m_transform->fGetWorld();
    // When a parent changes the world transform, both ends are shifted by the widget's world
    // position; otherwise they are used as stored.
    if (world != *m_transform)
    {
        const KC_VECTOR2 shift(world.m_position.x, world.m_position.y);
        a += shift;
        b += shift;
    }
    const float length = (a - b).fLength();
    // For ends 100 apart, the pointer is near when its two distances sum to at most 105. A point
    // 10 units off the middle gives about 2 × 50.99 = 101.98, which is near.
    const float excess = (p - a).fLength() + (p - b).fLength() - length;
    return excess <= kcNEAR_SLACK * length;
}

void KC_BASESLIDER::fHoverPart(int32_t& state, KC_HIT_SHAPE* shape)
{
    // The event code is set once per pass, so only the first part whose state changes reports; the
    // others catch up on a later hover.
    if (m_event.m_code != kcGUI_EVENT_NONE)
        return;
    const bool inside = shape->fContains(fMouseX(), fMouseY());
    if (state == kIdle && inside)
    {
        m_event.m_code = kcGUI_EVENT_ENTER;
        state = kUnder;
    }
    else if (state == kUnder && !inside)
    {
        m_event.m_code = kcGUI_EVENT_LEAVE;
        state = kIdle;
        // Leaving any part ends the drag, not only leaving the thumb.
        m_dragging = false;
    }
}

KC_GUI_EVENT* KC_BASESLIDER::fOnHover()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    // Focus is recomputed on every hover; fOnPress acts only while it holds.
    m_focused = fNearTrack();
    if (m_focused)
    {
        fHoverPart(m_dec_state, m_dec_shape.get());
        fHoverPart(m_inc_state, m_inc_shape.get());
        fHoverPart(m_thumb_state, m_thumb_shape.get());
        // A pass that reports an enter or leave skips the drag step.
        if (m_event.m_code == kcGUI_EVENT_NONE && m_thumb_state == kPressed && m_dragging)
            fDrag();
    }
    else if (m_thumb_state == kPressed)
    {
        // Moving out of the track area while holding the thumb acts as a release: the thumb snaps
        // back to the place of its value.
        m_dragging = false;
        m_thumb_state = kUnder;
        fSetValue(m_value);
        m_event.m_code = kcGUI_EVENT_CHANGED;
    }
    return fReport();
}

KC_GUI_EVENT* KC_BASESLIDER::fOnPress()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    if (m_focused && fKeyPressed(kcKEY_LBUTTON))
    {
        // The parts are checked in the order dec, inc, thumb, and the first one under the pointer
        // is the only one pressed.
        for (int32_t* state : {&m_dec_state, &m_inc_state, &m_thumb_state})
        {
            if (*state != kUnder)
                continue;
            *state = kPressed;
            m_event.m_code = kcGUI_EVENT_DOWN;
            m_dragging = true;
            break;
        }
    }
    return fReport();
}

// A click is a press on a button followed by a release anywhere.
KC_GUI_EVENT* KC_BASESLIDER::fOnRelease()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    if (!fKeyReleased(kcKEY_LBUTTON))
        return nullptr;
    if (m_dec_state == kPressed)
    {
        m_event.m_code = kcGUI_EVENT_CHANGED;
        // For example, value 40 with step 5 goes to 35, clamped to the range.
        fStep(-1);
        m_dragging = false;
        m_dec_state = kUnder;
    }
    else if (m_inc_state == kPressed)
    {
        m_event.m_code = kcGUI_EVENT_CHANGED;
        fStep(1);
        m_dragging = false;
        m_inc_state = kUnder;
    }
    else if (m_thumb_state == kPressed)
    {
        m_dragging = false;
        m_thumb_state = kUnder;
        // Moves the thumb from the pointer's place to the place of the snapped value.
        fSetValue(m_value);
        m_event.m_code = kcGUI_EVENT_CHANGED;
    }
    return fReport();
}

int32_t KC_BASESLIDER::fSnapStep() const
{
    // The step is truncated: 2.5 snaps to 2, and 0.5 is raised to 1.
    const int32_t step = int32_t(m_step);
    return step < 1 ? 1 : step;
}

// The thumb follows the pointer along the track while the value moves in whole
// steps; within one step of either end it sticks to that end of its run.
void KC_BASESLIDER::fDrag()
{
    m_event.m_code = kcGUI_EVENT_CHANGED;
    const KS_TRANSFORM3 startWorld = m_dec_transform->fGetWorld();
    // The pointer is measured from the start button's world position, so any parent offset is
    // included.
    const KC_VECTOR2 d = KC_VECTOR2(fMouseX(), fMouseY()) - fXY(&startWorld);
    const KC_VECTOR2 s = fGetStartPosition();
    const KC_VECTOR2 u = fGetEndPosition() - s;
    const float trackLength = u.fLength();
    // The pointer is projected onto the track. Only negative distances are clamped here; the end
    // is handled by the checks below.
    float along = trackLength > 0.0f ? d.fDot(u) / trackLength : 0.0f;
    if (along < 0.0f)
        along = 0.0f;
    const KC_VECTOR2 thumb = s + m_direction * along;
    fPlaceThumb(thumb);

    const float unitLength = m_unit_vector.fLength();
    // With offset 10, 0.6 per unit and min 0, a thumb 40 from the start gives (40-10)/0.6 = 50.
    const float raw = unitLength > 0.0f ? m_min + ((thumb - s).fLength() - m_offset) / unitLength : m_min;
    m_value = std::floor(raw);
    const int32_t whole = int32_t(m_value);
    // Drops the remainder modulo the snap step: raw 53.7 floors to 53, and with step 5 it becomes
    // 50.
    m_value -= float(whole % fSnapStep());
    // With max 100 and step 5, any value above 95 sticks to 100 and the thumb goes to the end of
    // its run.
    if (m_value > m_max - m_step)
    {
        m_value = m_max;
        fPlaceThumb(fGetEndPosition() - m_offset_vector);
    }
    // This check runs second, so the minimum wins when both checks hold.
    if (m_value < m_min + m_step)
    {
        m_value = m_min;
        fPlaceThumb(s + m_offset_vector);
    }
}

void KC_BASESLIDER::fDrawDebug()
{
    struct PART
    {
        KS_TRANSFORM3* m_transform;
        KC_HIT_SHAPE* m_shape;
        int32_t m_state;
        uint32_t m_colour;
    };
    const PART parts[] = {{m_dec_transform.get(), m_dec_shape.get(), m_dec_state, 0xFF0000FFu},
                          {m_inc_transform.get(), m_inc_shape.get(), m_inc_state, 0xFFFF0000u},
                          {m_thumb_transform.get(), m_thumb_shape.get(), m_thumb_state, 0xFF00FF00u}};
    for (const PART& part : parts)
        fDrawDotCircle(int32_t(part.m_transform->m_position.x), int32_t(part.m_transform->m_position.y),
                       int32_t(part.m_shape->fGetWidth()), part.m_state + 1, KC_COLOR(part.m_colour));
    if (kcRENDERER == nullptr)
        return;
    const KC_COLOR red(0xFFFF0000u);
    kcRENDERER->fDrawLine(m_box_min.x, m_box_min.y, m_box_max.x, m_box_min.y, red);
    kcRENDERER->fDrawLine(m_box_max.x, m_box_min.y, m_box_max.x, m_box_max.y, red);
    kcRENDERER->fDrawLine(m_box_max.x, m_box_max.y, m_box_min.x, m_box_max.y, red);
    kcRENDERER->fDrawLine(m_box_min.x, m_box_max.y, m_box_min.x, m_box_min.y, red);
}

void KC_BASESLIDER::fDrawDotCircle(int32_t x, int32_t y, int32_t radius, int32_t side, KC_COLOR colour)
{
    if (kcRENDERER == nullptr)
        return;
    for (float a = 0.0f; a < 90.0f; a += 1.0f)
        kcRENDERER->fDrawRect(int(float(x) + std::sin(a) * float(radius)),
                              int(float(y) + std::cos(a) * float(radius)), colour, float(side));
}
} // namespace KEL
