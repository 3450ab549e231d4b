#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/ks_transform3.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_sprite.h"
#include "render_fixture.h"

using namespace KEL;
using RENDER_TEST::kBlack;

namespace
{
// Four glyphs of 8 x 16 on a white 32 x 16 page: '%', 'A', 'B', 'd'. The
// lowest id ('%') puts the page's hot spot at (4, 8): a glyph drawn at (x, y)
// covers [x - 4, x + 4) x [y - 8, y + 8).
const char* const kcBLOCK_FONT = R"(<font><common lineHeight="16"/><chars count="4">
  <char id="37" x="0" y="0" width="8" height="16"/>
  <char id="65" x="8" y="0" width="8" height="16"/>
  <char id="66" x="16" y="0" width="8" height="16"/>
  <char id="100" x="24" y="0" width="8" height="16"/>
</chars></font>)";

class KC_FONT_DRAW_TEST : public RENDER_TEST::RENDER_FIXTURE
{
  protected:
    void SetUp() override
    {
        RENDER_FIXTURE::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        m_page = m_renderer->fCreateTexture(32, 16);
        const std::vector<uint32_t> white(32 * 16, 0xFFFFFFFFu);
        ASSERT_TRUE(m_renderer->fWriteTexture(m_page, white.data()));
        ASSERT_TRUE(m_document.load_string(kcBLOCK_FONT));
        m_font = std::make_unique<KC_FONT>(m_document.child("font"), m_page, 600);
        m_font->fSetColor(KC_COLOR(kcRED));
        fBeginFrame();
        m_renderer->fResetFrameStats();
    }

    void TearDown() override
    {
        RENDER_FIXTURE::TearDown();
        m_font.reset();
        if (m_renderer != nullptr)
            m_renderer->fFreeTexture(m_page);
    }

    static constexpr uint32_t kcRED = 0xFFFF0000u;
    KC_TEXTURE* m_page = nullptr;
    pugi::xml_document m_document;
    std::unique_ptr<KC_FONT> m_font;
};
} // namespace

TEST_F(KC_FONT_DRAW_TEST, GlyphsLandWhereTheLayoutPutsThem)
{
    m_font->fDrawText(100, 100, "AB\nA");
    // A over [96, 104) x [92, 108), B after it, the second line 16 lower.
    EXPECT_EQ(fPixel(96, 92), kcRED);
    EXPECT_EQ(fPixel(103, 107), kcRED);
    EXPECT_EQ(fPixel(111, 100), kcRED);
    EXPECT_EQ(fPixel(112, 100), kBlack);
    EXPECT_EQ(fPixel(95, 100), kBlack);
    EXPECT_EQ(fPixel(100, 91), kBlack);
    EXPECT_EQ(fPixel(100, 120), kcRED);
    EXPECT_EQ(fPixel(108, 120), kBlack);
    EXPECT_EQ(m_renderer->fGetFrameStats().m_vertices, 12) << "four vertices a glyph";
}

TEST_F(KC_FONT_DRAW_TEST, AlignedWideTextIsDrawnLiterally)
{
    KS_TRANSFORM3 parent;
    parent.fSetPosition(300.0f, 200.0f, 0.0f);
    m_font->fPrintWideAligned(parent, KC_FONT::ALIGN_TOP_LEFT, L"%d");
    // '%' over [296, 304) and 'd' over [304, 312): nothing was formatted away.
    EXPECT_EQ(fPixel(296, 200), kcRED) << "the percent sign";
    EXPECT_EQ(fPixel(306, 200), kcRED) << "the d";
    EXPECT_EQ(fPixel(311, 200), kcRED);
    EXPECT_EQ(fPixel(312, 200), kBlack);
    EXPECT_EQ(fPixel(295, 200), kBlack);
    EXPECT_EQ(m_renderer->fGetFrameStats().m_vertices, 8);
    EXPECT_EQ(m_font->fGetPage()->fGetTransform()->m_parent, nullptr);
}

TEST_F(KC_FONT_DRAW_TEST, ScaledWideTextAdvancesByTheScaledWidth)
{
    m_font->fSetScale(2.0f);
    m_font->fDrawWideText(400, 400, L"AB");
    // Scaled about the hot spot: A over [392, 408) x [384, 416), B 16 further.
    EXPECT_EQ(fPixel(393, 385), kcRED);
    EXPECT_EQ(fPixel(423, 415), kcRED);
    EXPECT_EQ(fPixel(424, 400), kBlack);
    EXPECT_EQ(fPixel(391, 400), kBlack);
}
