#pragma once
// Text drawn from one texture page of glyphs described by a font description
// (the widespread bitmap-font generator layout in XML). Narrow text is bytes,
// wide text is wchar_t; both are drawn line by line with one of nine
// alignments about the given point. Every glyph goes through the one page
// sprite, so the page's colour, scale and parent transform apply to all text.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/kc_color.h"
#include "engine/render/kc_glyph.h"

namespace KEL
{
class KC_SPRITE;
class KC_TEXTURE;
class KS_TRANSFORM3;

class KC_FONT
{
  public:
    // Alignment types: the anchors of the sprites' hot spots.
    enum ALIGN : int32_t
    {
        ALIGN_CENTRE = 0,
        ALIGN_TOP_LEFT = 1,
        ALIGN_TOP_RIGHT = 2,
        ALIGN_BOTTOM_LEFT = 3,
        ALIGN_BOTTOM_RIGHT = 4,
        ALIGN_TOP_CENTRE = 5,
        ALIGN_BOTTOM_CENTRE = 6,
        ALIGN_LEFT_CENTRE = 7,
        ALIGN_RIGHT_CENTRE = 8,
    };

    // The misuse report of the default constructor.
    static constexpr const char* kcBAD_CREATION_TEXT = "Bad way creation font";
    static constexpr const char* kcMODULE_PATH = "framework/PRIMITIVES/KC_FONT";

    // Reports misuse with a message box; the font stays empty.
    KC_FONT();
    KC_FONT(const pugi::xml_node& description, KC_TEXTURE* page, int bufferSize);
    ~KC_FONT();
    KC_FONT(const KC_FONT&) = delete;
    KC_FONT& operator=(const KC_FONT&) = delete;

    // 1 after loading at least one glyph; -1 when there is no description, or when the description
    // is refused: a number of it out of the bounds a font can have, or no glyph that would draw
    // anything. A refused font is left without glyphs and tells its refusal teller why.
    int fLoad(const pugi::xml_node& description, KC_TEXTURE* page);
    // Who hears why a description was refused, in a sentence naming the font's face. The log by
    // default; the game service hands it to the resource loader, which tells the player once a
    // session for the file that holds the description. Answers the teller it replaces.
    using KC_REFUSAL_TELLER = void (*)(const pugi::xml_node& description, const std::string& text);
    static KC_REFUSAL_TELLER fSetRefusalTeller(KC_REFUSAL_TELLER teller);
    void fClear();

    // Formats into the font's own buffer (bounded, always terminated), then draws.
    void fPrint(int x, int y, const char* format, ...);
    void fPrintWide(int x, int y, const wchar_t* format, ...);
    // Draws the text literally at (0, 0) of the parent's world placement with
    // the given alignment; the font's own alignment is kept.
    void fPrintWideAligned(const KS_TRANSFORM3& parent, int align, const wchar_t* text);
    void fDrawText(int x, int y, const char* text);
    void fDrawWideText(int x, int y, const wchar_t* text);
    // The glyph's width; 0 (nothing drawn) when the code has no glyph.
    int fDrawGlyph(int32_t code, int x, int y);

    // Where each glyph of the text goes: visit(code, x, y) draws or records the
    // glyph and answers its width (0 for a code without glyph). Drawing and
    // measuring share these walks, so what is measured is what is drawn.
    template <typename VISIT> void fWalkText(int x, int y, const char* text, VISIT visit) const;
    template <typename VISIT> void fWalkWideText(int x, int y, const wchar_t* text, VISIT visit) const;

    const KC_GLYPH* fFindGlyph(int32_t code) const;
    int fGlyphWidth(int32_t code) const;
    int fTextWidth(const char* text) const;
    int fWideTextWidth(const wchar_t* text) const;
    int fEstimateWideWidth(const wchar_t* text) const;
    int fLineLength(const char* text) const;
    int fCountLines(const char* text) const;
    int fCountWideLines(const wchar_t* text) const;
    int fAlignX(const char* text) const;
    int fAlignY(const char* text) const;
    int fAlignWideX(const wchar_t* text) const;
    int fAlignWideY(const wchar_t* text) const;

    int fGetLineHeight() const { return m_line_height; }
    int fGetGlyphCount() const { return m_glyph_count; }
    int fGetDefaultAdvance() const { return m_default_advance; }
    void fSetSpacing(int spacing) { m_spacing = spacing; }
    int fGetSpacing() const { return m_spacing; }
    void fSetAlign(int align) { m_align = align; }
    int fGetAlign() const { return m_align; }
    // Centred text is raised by lines x line height / divisor (one line of wide text too).
    void fSetVerticalDivisor(float divisor) { m_vertical_divisor = divisor; }
    float fGetVerticalDivisor() const { return m_vertical_divisor; }
    void fSetColor(KC_COLOR color);
    KC_COLOR fGetColor() const;
    void fSetScale(float scale);
    KC_SPRITE* fGetPage() const { return m_page; }
    const char* fGetTextBuffer() const { return m_text.data(); }
    const wchar_t* fGetWideBuffer() const { return m_wide.data(); }
    // Why the last description was refused; empty when it was not.
    const std::string& fGetRefusal() const { return m_refusal; }

  private:
    void fAllocateBuffers(int bufferSize);
    void fReadGlyphs(const pugi::xml_node& description);
    void fReadGlyph(const pugi::xml_node& element);
    // Why the glyphs read would draw nothing; empty when one of them has a size.
    std::string fNothingToDraw() const;
    void fRefuse(const pugi::xml_node& description, const std::string& why);
    int fHorizontalOffset(int lineWidth) const;
    float fPageScaleX() const;
    float fPageScaleY() const;

    KC_SPRITE* m_page = nullptr; // owned
    int32_t m_glyph_count = 0;
    int32_t m_spacing = 0;
    int32_t m_line_height = 0;
    int32_t m_default_advance = 0;
    std::map<int32_t, KC_GLYPH> m_glyphs;
    std::vector<char> m_text;
    std::vector<wchar_t> m_wide;
    int32_t m_page_width = 0;
    int32_t m_page_height = 0;
    int32_t m_align = ALIGN_CENTRE;
    float m_vertical_divisor = 4.0f;
    int32_t m_buffer_size = 0;
    std::string m_refusal;
};

template <typename VISIT> void KC_FONT::fWalkText(int x, int y, const char* text, VISIT visit) const
{
    if (text == nullptr)
        return;
    int ox = fAlignX(text);
    const int oy = fAlignY(text);
    int line = 0;
    int pen = 0;
    for (const char* c = text; *c != 0; ++c)
    {
        if (*c == '\n')
        {
            ox = fAlignX(c + 1);
            ++line;
            pen = 0;
            continue;
        }
        // Bytes 128 to 255 are negative codes and find no glyph.
        const int width =
            visit(int32_t(static_cast<signed char>(*c)), x + pen + ox, y + line * m_line_height + oy);
        pen += width + m_spacing;
    }
}

template <typename VISIT> void KC_FONT::fWalkWideText(int x, int y, const wchar_t* text, VISIT visit) const
{
    if (text == nullptr)
        return;
    const float scale = fPageScaleX();
    int ox = fAlignWideX(text);
    const int oy = fAlignWideY(text);
    int line = 0;
    float pen = 0.0f;
    for (const wchar_t* c = text; *c != 0; ++c)
    {
        if (*c == L'\n')
        {
            ox = fAlignWideX(c + 1);
            ++line;
            pen = 0.0f;
            continue;
        }
        const int width = visit(int32_t(*c), int(float(ox + x) + pen), y + line * m_line_height + oy);
        // A code without glyph does not move the pen.
        if (width != 0)
            pen += scale * float(width + m_spacing);
    }
}
} // namespace KEL
