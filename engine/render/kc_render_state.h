#pragma once
// The 32-bit word of drawing flags that every mesh, sprite, font page and
// particle system carries. The renderer compares it as one value and applies
// only the bits that differ from the state it last applied.
//   byte 0: bit 0 blending off, bit 1 alpha blending, bit 2 additive,
//           bits 4-7 texture filter (0 none, 1 point, 2 linear, 3 anisotropic)
//   byte 1: bit 1 depth test, bit 2 textured, bits 4-6 primitive
//           (0 points, 1 lines, 2 triangles, 3 point sprites), bit 7 screen space
#include <cstdint>

namespace KEL
{
class KC_RENDER_STATE
{
  public:
    static constexpr uint32_t kBlendOff = 0x0001;
    static constexpr uint32_t kAlphaBlend = 0x0002;
    static constexpr uint32_t kAdditive = 0x0004;
    static constexpr uint32_t kFilterMask = 0x00F0;
    static constexpr uint32_t kDepthTest = 0x0200;
    static constexpr uint32_t kTextured = 0x0400;
    static constexpr uint32_t kPrimitiveMask = 0x7000;
    static constexpr uint32_t kScreenSpace = 0x8000;

    enum KC_PRIMITIVE : int
    {
        kPoints = 0,
        kLines = 1,
        kTriangles = 2,
        kPointSprites = 3,
    };
    enum KC_FILTER : int
    {
        kFilterNone = 0,
        kFilterPoint = 1,
        kFilterLinear = 2,
        kFilterAnisotropic = 3,
    };

    uint32_t m_value = 0;

    KC_RENDER_STATE() = default;
    explicit KC_RENDER_STATE(uint32_t value) : m_value(value) {}
    // The state from its two flag bytes.
    static KC_RENDER_STATE fFromBytes(uint8_t byte0, uint8_t byte1)
    {
        return KC_RENDER_STATE(uint32_t(byte0) | (uint32_t(byte1) << 8));
    }

    void fClear() { m_value = 0; }
    bool operator==(const KC_RENDER_STATE& o) const { return m_value == o.m_value; }
    bool operator!=(const KC_RENDER_STATE& o) const { return m_value != o.m_value; }

    uint8_t fGetByte(int index) const { return uint8_t(m_value >> (8 * index)); }
    bool fHas(uint32_t flag) const { return (m_value & flag) != 0; }
    void fSet(uint32_t flag, bool on) { m_value = on ? (m_value | flag) : (m_value & ~flag); }

    int fGetFilter() const { return int((m_value & kFilterMask) >> 4); }
    void fSetFilter(int filter) { m_value = (m_value & ~kFilterMask) | ((uint32_t(filter) & 0xF) << 4); }
    int fGetPrimitive() const { return int((m_value & kPrimitiveMask) >> 12); }
    void fSetPrimitive(int primitive)
    {
        m_value = (m_value & ~kPrimitiveMask) | ((uint32_t(primitive) & 7) << 12);
    }
    bool fIsTextured() const { return fHas(kTextured); }
    bool fIsScreenSpace() const { return fHas(kScreenSpace); }
};

static_assert(sizeof(KC_RENDER_STATE) == 4, "the render state is one 32-bit word");
} // namespace KEL
