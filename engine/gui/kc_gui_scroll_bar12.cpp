#include "engine/gui/kc_gui_scroll_bar12.h"

#include <cmath>

#include "engine/core/ks_transform3.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_texture.h"

namespace KEL
{
namespace
{
constexpr float kcRADIUS = 15.0f;
constexpr int32_t kcFRAMES = 12;
constexpr float kcMARK_SIDE = 5.0f;

KS_TRANSFORM3* fChildTransform(KS_TRANSFORM3* parent)
{
    auto* transform = new KS_TRANSFORM3();
    transform->fSetParent(parent);
    return transform;
}
} // namespace

KC_GUI_SCROLL_BAR12::KC_GUI_SCROLL_BAR12(int32_t id, KC_TEXTURE* texture) : KC_GUI_OBJECT(id)
{
    m_decTransform = fChildTransform(m_transform);
    m_incTransform = fChildTransform(m_transform);
    m_thumbTransform = fChildTransform(m_transform);
    m_decShape = new KC_HIT_SHAPE(KC_HIT_SHAPE::KIND_CIRCLE, m_decTransform, kcRADIUS, 0.0f);
    m_incShape = new KC_HIT_SHAPE(KC_HIT_SHAPE::KIND_CIRCLE, m_incTransform, kcRADIUS, 0.0f);
    m_thumbShape = new KC_HIT_SHAPE(KC_HIT_SHAPE::KIND_CIRCLE, m_thumbTransform, kcRADIUS, 0.0f);
    fCreateParts(texture);
}

KC_GUI_SCROLL_BAR12::~KC_GUI_SCROLL_BAR12()
{
    fReleaseImage(m_texture);
    for (KC_SPRITE* piece : {m_startCap, m_endCap, m_middle})
    {
        delete piece->fGetTransform();
        delete piece;
    }
    delete m_decSprite;
    delete m_incSprite;
    delete m_thumbSprite;
    delete m_decShape;
    delete m_incShape;
    delete m_thumbShape;
    delete m_decTransform;
    delete m_incTransform;
    delete m_thumbTransform;
}

KC_SPRITE* KC_GUI_SCROLL_BAR12::fGetPartSprite(int32_t part) const
{
    return part == 0 ? m_decSprite : part == 1 ? m_incSprite : m_thumbSprite;
}

void KC_GUI_SCROLL_BAR12::fCreateParts(KC_TEXTURE* texture)
{
    m_texture = texture;
    m_decSprite = new KC_SPRITE(texture, m_decTransform);
    m_incSprite = new KC_SPRITE(texture, m_incTransform);
    m_thumbSprite = new KC_SPRITE(texture, m_thumbTransform);
    m_startCap = new KC_SPRITE(texture, fChildTransform(m_transform));
    m_endCap = new KC_SPRITE(texture, fChildTransform(m_transform));
    m_middle = new KC_SPRITE(texture, fChildTransform(m_transform));

    const KC_VECTOR2 a = m_decTransform->fGetPosition();
    const KC_VECTOR2 b = m_incTransform->fGetPosition();
    const float r = m_decShape->fGetRadius();
    const float s = 2.0f * r;
    const KC_VECTOR2 u = b - a;
    // A track shorter than its pieces leaves the middle empty rather than turned inside out.
    const float middle = std::fmax(u.fLength() - 3.0f * s, 0.0f);
    for (KC_SPRITE* square : {m_decSprite, m_incSprite, m_thumbSprite, m_startCap, m_endCap})
    {
        square->fSetSize(int32_t(s), int32_t(s));
        square->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    }
    m_decSprite->fSetFrame(kcFRAMES, 1, m_decState);
    m_incSprite->fSetFrame(kcFRAMES, 1, m_incState + 3);
    m_thumbSprite->fSetFrame(kcFRAMES, 1, m_thumbState + 6);
    m_startCap->fSetFrame(kcFRAMES, 1, 9);
    m_endCap->fSetFrame(kcFRAMES, 1, 11);
    m_middle->fSetSize(m_middle->m_width / kcFRAMES, int32_t(middle));
    m_middle->fFitUV();
    m_middle->fOffsetUV(10.0f / float(kcFRAMES), 0.0f);
    m_middle->fSetSize(int32_t(s), int32_t(middle));
    m_middle->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);

    m_startCap->fGetTransform()->fSetPosition(KC_VECTOR2(a + m_startCapOffset));
    m_endCap->fGetTransform()->fSetPosition(KC_VECTOR2(b + m_endCapDirection * (-2.0f * r)));
    m_middle->fGetTransform()->fSetPosition(KC_VECTOR2(a + u / 2.0f));
    const float angle = b.y > a.y ? std::acos(m_endCapDirection.x) : 3.14f + std::acos(-m_endCapDirection.x);
    for (KC_SPRITE* sprite : {m_decSprite, m_incSprite, m_thumbSprite, m_startCap, m_endCap, m_middle})
        sprite->fGetTransform()->fSetAngle(angle);
    m_middle->fGetTransform()->fSetAngle(angle - 1.57f);
}

void KC_GUI_SCROLL_BAR12::fDrawMarks(const KC_HIT_SHAPE* shape) const
{
    const KS_TRANSFORM3* at = shape->fGetTransform();
    const float x = at->m_position.x;
    const float y = at->m_position.y;
    const float w = shape->fGetWidth();
    const float h = shape->fGetHeight();
    kcRENDERER->fDrawRect(int(x), int(y), KC_COLOR(0xFFFF0000u), kcMARK_SIDE);
    kcRENDERER->fDrawRect(int(x + w / 2), int(y + h / 2), KC_COLOR(0xFF00FF00u), kcMARK_SIDE);
    kcRENDERER->fDrawRect(int(x + w / 2), int(y - h / 2), KC_COLOR(0xFF00FF00u), kcMARK_SIDE);
    kcRENDERER->fDrawRect(int(x - w / 2), int(y + h / 2), KC_COLOR(0xFF0000FFu), kcMARK_SIDE);
    kcRENDERER->fDrawRect(int(x - w / 2), int(y - h / 2), KC_COLOR(0xFF0000FFu), kcMARK_SIDE);
}

void KC_GUI_SCROLL_BAR12::fDraw()
{
    for (KC_SPRITE* sprite : {m_startCap, m_endCap, m_middle, m_decSprite, m_incSprite, m_thumbSprite})
        sprite->fDraw();
    if (kcRENDERER == nullptr)
        return;
    for (const KC_HIT_SHAPE* shape : {m_decShape, m_thumbShape, m_incShape})
        fDrawMarks(shape);
}
} // namespace KEL
