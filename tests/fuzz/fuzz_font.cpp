// Font descriptions (the bitmap-font generator's XML): the glyph table is
// read against a stand-in page of a fixed size (no GL texture behind it), then
// texts are measured and laid out glyph by glyph as drawing would place them.
// Drawing itself needs a GL context and is left to the display tests.
#include <cstdint>

#include "engine/render/kc_font.h"
#include "engine/render/kc_texture.h"
#include "fuzz_support.h"

namespace
{
KEL::KC_TEXTURE* fStandInPage()
{
    static KEL::KC_TEXTURE page = []
    {
        KEL::KC_TEXTURE t;
        t.m_width = 256;
        t.m_height = 256;
        return t;
    }();
    return &page;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    FUZZ::fParse(document, data, size);
    KEL::KC_FONT font(document.child("font"), fStandInPage(), 256);
    static const char* const texts[] = {"", "Player 1\nScore: 100%", "\n\n", "\x7f\x80\xff AZ az 09"};
    static const wchar_t* const wide[] = {L"", L"caf\u00e9\n\U0001F000", L"\U0010FFFF"};
    int64_t sum = 0;
    for (int align = KEL::KC_FONT::ALIGN_CENTRE; align <= KEL::KC_FONT::ALIGN_RIGHT_CENTRE; ++align)
    {
        font.fSetAlign(align);
        for (const char* text : texts)
        {
            sum += font.fTextWidth(text) + font.fCountLines(text) + font.fAlignX(text) + font.fAlignY(text);
            font.fWalkText(10, 20, text,
                           [&](int32_t code, int x, int y)
                           {
                               sum += x + y;
                               return font.fGlyphWidth(code);
                           });
        }
        for (const wchar_t* text : wide)
        {
            sum += font.fWideTextWidth(text) + font.fEstimateWideWidth(text) + font.fCountWideLines(text) +
                   font.fAlignWideX(text) + font.fAlignWideY(text);
            font.fWalkWideText(10, 20, text,
                               [&](int32_t code, int x, int y)
                               {
                                   sum += x + y;
                                   return font.fGlyphWidth(code);
                               });
        }
    }
    return sum == 42 ? 0 : 0;
}
