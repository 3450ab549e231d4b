#pragma once
// One tile of the board: where it lies (centre of its footprint on layer 0
// and its layer), its face, whether it is a bonus or a special tile, whether
// it is free to take, and its short life after it is taken: a flight with a
// trail and a points pop-up. It knows the match rule and draws itself with a
// pseudo-3D offset per layer.
#include <cstdint>
#include <string>

#include "engine/core/kc_vector2.h"
#include "game/board/face_code.h"
#include "game/board/motion_trail.h"
#include "game/data/tween_target.h"

namespace KEL
{
class KC_SPRITE;
}

class VAVADID_CHIP
{
  public:
    KEL::KC_SPRITE* m_face_sprite = nullptr; // the board's shared atlas sprite
    KEL::KC_SPRITE* m_body_sprite = nullptr; // remembered on the first draw, for the trail
    KEL::KC_VECTOR2 m_position;
    KEL::KC_VECTOR2 m_position_copy;
    int32_t m_layer = 0;
    int32_t m_face = FACE_CODE::NONE;
    bool m_bonus = false;
    bool m_special = false;
    int32_t m_highlight_alpha = 0;
    TWEEN_TARGET<int32_t> m_highlight;
    MOTION_TRAIL m_trail;
    bool m_removing = false;
    float m_remove_time = 0.0f;
    KEL::KC_VECTOR2 m_start_point;
    int32_t m_points = 0;
    std::string m_points_text;
    float m_popup_time = 0.0f;
    bool m_free = true;
    bool m_fixed = false;

    VAVADID_CHIP(KEL::KC_SPRITE* face_sprite, const KEL::KC_VECTOR2& position, int32_t layer, bool bonus,
                 bool special);
    VAVADID_CHIP(const VAVADID_CHIP&) = delete;
    VAVADID_CHIP& operator=(const VAVADID_CHIP&) = delete;

    bool fIsBonus() const { return m_bonus; }
    bool fIsSpecial() const { return m_special; }
    void fSetSpecial(bool special) { m_special = special; }
    KEL::KC_VECTOR2 fGetPosition() const { return m_position; }
    void fSetPosition(const KEL::KC_VECTOR2& position);
    void fSetPosition(float x, float y) { fSetPosition(KEL::KC_VECTOR2(x, y)); }
    int32_t fGetFace() const { return m_face; }
    void fSetFace(int32_t face) { m_face = face; }
    int32_t fGetLayer() const { return m_layer; }
    void fSetLayer(int32_t layer) { m_layer = layer; }
    void fSetSprite(KEL::KC_SPRITE* face_sprite) { m_face_sprite = face_sprite; }
    uint32_t fGetColor() const;
    void fSetColor(uint32_t color);

    bool fIsFlower() const { return FACE_CODE::fIsFlower(m_face); }
    bool fIsSeason() const { return FACE_CODE::fIsSeason(m_face); }
    bool fIsSelectable() const { return m_free && !m_removing; }
    bool fIsSameSlot(const VAVADID_CHIP& other) const;
    bool fMatches(const VAVADID_CHIP& other) const;

    // Where the body, highlight, shade and hit rectangle are centred, and
    // where the face is drawn (one layer further up).
    KEL::KC_VECTOR2 fBasePoint() const;
    KEL::KC_VECTOR2 fFacePoint() const;

    // The mouse lies in the footprint under the face's own layer (edges included).
    bool fHitTest() const;
    bool fHitTest(float mouse_x, float mouse_y) const;
    void fFadeHighlight(int32_t to, float duration);
    void fStartRemove();
    int fUpdate(float dt);
    void fDraw(KEL::KC_SPRITE* body, bool highlighted, KEL::KC_SPRITE* shade);
    // The same without the trail, for a caller that draws the trails of
    // several tiles together (one blend state for all of them).
    void fDrawBody(KEL::KC_SPRITE* body, bool highlighted, KEL::KC_SPRITE* shade);
    void fPreDraw() {}
    static void fPlayRemoveSound();
};
