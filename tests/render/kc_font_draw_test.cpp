#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/kc_vertex.h"
#include "engine/core/ks_transform3.h"
#include "engine/render/kc_draw_listener.h"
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
// Writes down what it hears: each text's start and end, and each mesh's box on the screen.
class RECORDING_LISTENER : public KC_DRAW_LISTENER
{
  public:
    explicit RECORDING_LISTENER(const KC_TEXTURE* page) : m_page(page) {}
    std::vector<std::string> m_heard;

    void fOnMesh(const KC_VERTEX* vertices, int32_t count, const KC_TEXTURE* texture) override
    {
        float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
        for (int32_t i = 1; i < count; ++i)
        {
            x0 = std::min(x0, vertices[i].x);
            x1 = std::max(x1, vertices[i].x);
            y0 = std::min(y0, vertices[i].y);
            y1 = std::max(y1, vertices[i].y);
        }
        m_heard.push_back("mesh " + std::to_string(int(x0)) + " " + std::to_string(int(y0)) + " " +
                          std::to_string(int(x1)) + " " + std::to_string(int(y1)) +
                          (texture == m_page ? " on the page" : ""));
    }
    void fOnTextBegin(const char* text, const wchar_t* wide) override
    {
        m_heard.push_back(text ? std::string("text ") + text
                               : "wide text " + std::string(wide, wide + std::wcslen(wide)));
    }
    void fOnTextEnd() override { m_heard.push_back("end"); }

  private:
    const KC_TEXTURE* m_page;
};
} // namespace

TEST_F(KC_FONT_DRAW_TEST, ADrawListenerHearsEachTextWithItsGlyphsOnTheScreenBetweenItsStartAndEnd)
{
    RECORDING_LISTENER listener(m_page);
    m_renderer->fSetDrawListener(&listener);
    m_font->fDrawText(100, 100, "AB");
    m_font->fPrintWide(100, 140, L"%ls", L"d");
    m_renderer->fSetDrawListener(nullptr);
    m_font->fDrawText(100, 100, "A"); // nobody listens any more
    const std::vector<std::string> heard = {"text AB",
                                            "mesh 96 92 104 108 on the page",
                                            "mesh 104 92 112 108 on the page",
                                            "end",
                                            "wide text d",
                                            "mesh 96 132 104 148 on the page",
                                            "end"};
    EXPECT_EQ(listener.m_heard, heard);
}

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

// A greeting of two lines, "AB" over "d": at every line height the font takes, the second line's glyphs
// lie wholly below the first line's; a line height that would draw them over each other is refused,
// and the font draws nothing.
TEST_F(KC_FONT_DRAW_TEST, TheTwoLinesOfAGreetingNeverOverlap)
{
    struct CASE
    {
        const char* m_line_height;
        bool m_drawn;
    } cases[] = {{"0", false}, {"1", false}, {"15", false}, {"16", true}, {"40", true}};
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.m_line_height);
        std::string text = kcBLOCK_FONT;
        const std::string was = "lineHeight=\"16\"";
        text.replace(text.find(was), was.size(), std::string("lineHeight=\"") + c.m_line_height + "\"");
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(text.c_str()));
        KC_FONT font(document.child("font"), m_page, 600);
        EXPECT_EQ(font.fGetRefusal().empty(), c.m_drawn) << font.fGetRefusal();

        RECORDING_LISTENER listener(m_page);
        m_renderer->fSetDrawListener(&listener);
        font.fDrawText(100, 100, "AB\nd");
        m_renderer->fSetDrawListener(nullptr);
        std::vector<std::string> meshes;
        for (const std::string& heard : listener.m_heard)
            if (heard.rfind("mesh ", 0) == 0)
                meshes.push_back(heard);
        if (!c.m_drawn)
        {
            EXPECT_TRUE(meshes.empty()) << testing::PrintToString(meshes);
            continue;
        }
        ASSERT_EQ(meshes.size(), 3u);
        // Each box is "mesh x0 y0 x1 y1": the first line's two end at 108; the second line starts lower.
        int firstBottom = 0;
        for (int i = 0; i < 2; ++i)
        {
            int x0, y0, x1, y1;
            ASSERT_EQ(std::sscanf(meshes[i].c_str(), "mesh %d %d %d %d", &x0, &y0, &x1, &y1), 4);
            firstBottom = std::max(firstBottom, y1);
        }
        int x0, y0, x1, y1;
        ASSERT_EQ(std::sscanf(meshes[2].c_str(), "mesh %d %d %d %d", &x0, &y0, &x1, &y1), 4);
        EXPECT_GE(y0, firstBottom) << meshes[2];
    }
}
