#include "engine/render/kc_font.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>

#include "engine/core/kc_format.h"
#include "engine/core/ks_transform3.h"
#include "engine/platform/kc_platform.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_texture.h"

namespace KEL
{
namespace
{
// The narrow formatter keeps this many characters of the buffer unused.
constexpr int kcNARROW_RESERVE = 4;
constexpr int kcDEFAULT_ADVANCE = 20;

int fCountBreaks(const char* text)
{
    int breaks = 0;
    for (const char* c = text; c != nullptr && *c != 0; ++c)
        breaks += *c == '\n';
    return breaks;
}

int fCountWideBreaks(const wchar_t* text)
{
    int breaks = 0;
    for (const wchar_t* c = text; c != nullptr && *c != 0; ++c)
        breaks += *c == L'\n';
    return breaks;
}

float fRatio(int64_t value, int size)
{
    return size != 0 ? float(value) / float(size) : 0.0f;
}

// The range a number of a font description must lie in; an absent number reads as 0, which every
// range holds. Our generated fonts (18 to 30 pixels) have line heights of 22 to 37 and bases of 17
// to 29, glyphs at most 44 wide and 34 high with offsets of -12 to 18 and advances of 5 to 44, and
// pages of at most 1024 x 256. The bounds leave ample room above that while keeping every sum and
// product the layout makes (a line's offset is lines x line height, a pen moves by width plus
// spacing) inside 32 bits for any text of fewer than two million lines: a line or glyph larger than 1024
// pixels is larger than the screen, a page side past 16384 is larger than any GL texture, and an id past
// U+10FFFF is no character.
struct KC_FONT_NUMBER
{
    const char* m_name;
    int m_low;
    int m_high;
};

constexpr int kcMAX_METRIC = 1024;
constexpr int kcMAX_PAGE_SIDE = 16384;
constexpr int kcMAX_CHARACTER = 0x10FFFF;

constexpr KC_FONT_NUMBER kcCOMMON_NUMBERS[] = {
    {"lineHeight", 0, kcMAX_METRIC},
    {"base", 0, kcMAX_METRIC},
    {"scaleW", 0, kcMAX_PAGE_SIDE},
    {"scaleH", 0, kcMAX_PAGE_SIDE},
};

constexpr KC_FONT_NUMBER kcGLYPH_NUMBERS[] = {
    {"id", 0, kcMAX_CHARACTER},
    {"x", 0, kcMAX_PAGE_SIDE},
    {"y", 0, kcMAX_PAGE_SIDE},
    {"width", 0, kcMAX_METRIC},
    {"height", 0, kcMAX_METRIC},
    {"xoffset", -kcMAX_METRIC, kcMAX_METRIC},
    {"yoffset", -kcMAX_METRIC, kcMAX_METRIC},
    {"xadvance", -kcMAX_METRIC, kcMAX_METRIC},
};

constexpr KC_FONT_NUMBER kcKERNING_NUMBERS[] = {
    {"first", 0, kcMAX_CHARACTER},
    {"second", 0, kcMAX_CHARACTER},
    {"amount", -kcMAX_METRIC, kcMAX_METRIC},
};

// What is wrong with the element's numbers, or nothing. A value past the int range reads as that
// range's end, and so is out of bounds too.
template <size_t COUNT>
std::string fNumbersOutOfBounds(const pugi::xml_node& element, const KC_FONT_NUMBER (&numbers)[COUNT])
{
    for (const KC_FONT_NUMBER& number : numbers)
    {
        const pugi::xml_attribute attribute = element.attribute(number.m_name);
        const int value = attribute.as_int();
        if (attribute && (value < number.m_low || value > number.m_high))
            return std::string(element.name()) + " " + number.m_name + "=\"" + attribute.value() +
                   "\" is outside " + std::to_string(number.m_low) + " to " + std::to_string(number.m_high);
    }
    return std::string();
}

// What is wrong with the line height: a line is drawn one line height below the one before, so a
// line height below the tallest glyph's height (or below 1) draws two lines' glyphs over each other.
// Empty when the line height holds every glyph, or when there is no glyph (no line to hold).
std::string fLineHeightTooSmall(const pugi::xml_node& description)
{
    pugi::xml_node tallest;
    for (pugi::xml_node glyph = description.child("chars").child("char"); glyph;
         glyph = glyph.next_sibling("char"))
        if (!tallest || glyph.attribute("height").as_int() > tallest.attribute("height").as_int())
            tallest = glyph;
    if (!tallest)
        return std::string();
    const int height = tallest.attribute("height").as_int();
    const int needed = height > 1 ? height : 1;
    const pugi::xml_attribute lineHeight = description.child("common").attribute("lineHeight");
    if (lineHeight.as_int() >= needed)
        return std::string();
    std::string failure = std::string("common lineHeight=\"") + lineHeight.value() + "\" is less than " +
                          std::to_string(needed);
    if (height >= 1)
        failure +=
            std::string(", the height of its tallest glyph (id ") + tallest.attribute("id").value() + ")";
    return failure;
}

// The log hears of a refused description unless someone else is to.
void fLogRefusal(const pugi::xml_node&, const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
}

KC_FONT::KC_REFUSAL_TELLER gRefusalTeller = &fLogRefusal;

// The first number of the description out of its bounds, in words; empty when every one is within.
std::string fDescriptionOutOfBounds(const pugi::xml_node& description)
{
    std::string failure = fNumbersOutOfBounds(description.child("common"), kcCOMMON_NUMBERS);
    for (pugi::xml_node glyph = description.child("chars").child("char"); glyph && failure.empty();
         glyph = glyph.next_sibling("char"))
        failure = fNumbersOutOfBounds(glyph, kcGLYPH_NUMBERS);
    for (pugi::xml_node kerning = description.child("kernings").child("kerning"); kerning && failure.empty();
         kerning = kerning.next_sibling("kerning"))
        failure = fNumbersOutOfBounds(kerning, kcKERNING_NUMBERS);
    if (failure.empty())
        failure = fLineHeightTooSmall(description);
    return failure;
}
} // namespace

KC_FONT::KC_FONT()
{
    fAllocateBuffers(0);
    fMessageBox(kcBAD_CREATION_TEXT, kcMODULE_PATH);
}

KC_FONT::KC_FONT(const pugi::xml_node& description, KC_TEXTURE* page, int bufferSize)
{
    fAllocateBuffers(bufferSize);
    fLoad(description, page);
}

KC_FONT::~KC_FONT()
{
    delete m_page;
}

void KC_FONT::fAllocateBuffers(int bufferSize)
{
    m_buffer_size = bufferSize > 0 ? bufferSize : 0;
    // One character more than asked, so that even an empty buffer is a terminated text.
    m_text.assign(size_t(m_buffer_size) + 1, '\0');
    m_wide.assign(size_t(m_buffer_size) + 1, L'\0');
}

KC_FONT::KC_REFUSAL_TELLER KC_FONT::fSetRefusalTeller(KC_REFUSAL_TELLER teller)
{
    KC_REFUSAL_TELLER replaced = gRefusalTeller;
    gRefusalTeller = teller ? teller : &fLogRefusal;
    return replaced;
}

int KC_FONT::fLoad(const pugi::xml_node& description, KC_TEXTURE* page)
{
    m_refusal = fDescriptionOutOfBounds(description);
    m_line_height = m_refusal.empty() ? description.child("common").attribute("lineHeight").as_int() : 0;
    m_spacing = 0;
    delete m_page;
    m_page = new KC_SPRITE(page, nullptr);
    m_page_width = page != nullptr ? page->fGetWidth() : 0;
    m_page_height = page != nullptr ? page->fGetHeight() : 0;
    m_default_advance = 0;
    fClear();
    // No description was given: whoever could not give one has said so.
    if (!description)
        return -1;
    if (m_refusal.empty())
    {
        fReadGlyphs(description);
        m_refusal = fNothingToDraw();
    }
    if (!m_refusal.empty())
    {
        fRefuse(description, m_refusal);
        return -1;
    }
    // Glyphs are drawn about half the size of the lowest-id glyph.
    const KC_GLYPH& first = m_glyphs.begin()->second;
    m_page->m_width = first.m_width;
    m_page->m_height = first.m_height;
    m_page->fSetHotSpotTex(0, 0.0f, 0.0f);
    m_default_advance = kcDEFAULT_ADVANCE;
    m_align = ALIGN_TOP_LEFT;
    return 1;
}

void KC_FONT::fReadGlyphs(const pugi::xml_node& description)
{
    // The page file and the character count are in the description but not used:
    // the page is the texture given here, and the glyphs are counted as read.
    const pugi::xml_node chars = description.child("chars");
    pugi::xml_node element = chars.first_child();
    if (element)
        fReadGlyph(element);
    for (element = element.next_sibling("char"); element; element = element.next_sibling("char"))
        fReadGlyph(element);
}

std::string KC_FONT::fNothingToDraw() const
{
    if (m_glyphs.empty())
        return "it describes no glyph";
    for (const auto& [code, glyph] : m_glyphs)
        if (glyph.m_width > 0 && glyph.m_height > 0)
            return std::string();
    return "every glyph has a width or a height of 0, so it would draw nothing";
}

void KC_FONT::fRefuse(const pugi::xml_node& description, const std::string& why)
{
    // A refused description loads as one without glyphs: the font draws nothing and measures 0.
    fClear();
    m_line_height = 0;
    const char* face = description.child("info").attribute("face").as_string("without a face name");
    gRefusalTeller(description, std::string("The font ") + face + " is refused: " + why);
}

void KC_FONT::fReadGlyph(const pugi::xml_node& element)
{
    KC_GLYPH glyph;
    glyph.m_id = element.attribute("id").as_int();
    const int x = element.attribute("x").as_int();
    const int y = element.attribute("y").as_int();
    glyph.m_width = element.attribute("width").as_int();
    glyph.m_height = element.attribute("height").as_int();
    glyph.m_x_offset = element.attribute("xoffset").as_int();
    glyph.m_y_offset = element.attribute("yoffset").as_int();
    glyph.m_u0 = fRatio(x, m_page_width);
    glyph.m_v0 = fRatio(y, m_page_height);
    // Summed in 64 bits: a description may give any 32-bit corner and size.
    glyph.m_u1 = fRatio(int64_t(x) + glyph.m_width, m_page_width);
    glyph.m_v1 = fRatio(int64_t(y) + glyph.m_height, m_page_height);
    m_glyphs[glyph.m_id] = glyph; // a repeated id replaces the earlier glyph
    ++m_glyph_count;
}

void KC_FONT::fClear()
{
    m_glyphs.clear();
    m_glyph_count = 0;
}

void KC_FONT::fPrint(int x, int y, const char* format, ...)
{
    const int bound = m_buffer_size > kcNARROW_RESERVE ? m_buffer_size - kcNARROW_RESERVE : 0;
    m_text[0] = '\0';
    if (format != nullptr && bound > 0)
    {
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(m_text.data(), size_t(bound), format, arguments);
        va_end(arguments);
    }
    fDrawText(x, y, m_text.data());
}

void KC_FONT::fPrintWide(int x, int y, const wchar_t* format, ...)
{
    m_wide[0] = L'\0';
    if (format != nullptr && m_buffer_size > 0)
    {
        va_list arguments;
        va_start(arguments, format);
        fFormatW(m_wide.data(), size_t(m_buffer_size), format, arguments);
        va_end(arguments);
    }
    fDrawWideText(x, y, m_wide.data());
}

void KC_FONT::fPrintWideAligned(const KS_TRANSFORM3& parent, int align, const wchar_t* text)
{
    if (m_page == nullptr)
        return;
    KS_TRANSFORM3 placement = parent.fGetWorld();
    placement.m_parent = nullptr;
    KS_TRANSFORM3* pageTransform = m_page->fGetTransform();
    pageTransform->fSetParent(&placement);
    const int keptAlign = m_align;
    m_align = align;
    // The text is data (a label, a localised string): drawn as it stands, never used as a format.
    fDrawWideText(0, 0, text);
    m_align = keptAlign;
    pageTransform->fSetParent(nullptr);
}

void KC_FONT::fDrawText(int x, int y, const char* text)
{
    KC_DRAW_LISTENER* listener = kcRENDERER ? kcRENDERER->fGetDrawListener() : nullptr;
    if (listener)
        listener->fOnTextBegin(text, nullptr);
    fWalkText(x, y, text, [this](int32_t code, int gx, int gy) { return fDrawGlyph(code, gx, gy); });
    if (listener)
        listener->fOnTextEnd();
}

void KC_FONT::fDrawWideText(int x, int y, const wchar_t* text)
{
    KC_DRAW_LISTENER* listener = kcRENDERER ? kcRENDERER->fGetDrawListener() : nullptr;
    if (listener)
        listener->fOnTextBegin(nullptr, text);
    fWalkWideText(x, y, text, [this](int32_t code, int gx, int gy) { return fDrawGlyph(code, gx, gy); });
    if (listener)
        listener->fOnTextEnd();
}

int KC_FONT::fDrawGlyph(int32_t code, int x, int y)
{
    const KC_GLYPH* glyph = fFindGlyph(code);
    if (glyph == nullptr || m_page == nullptr)
        return 0;
    m_page->fDrawPart(float(x), float(y) + fPageScaleY() * float(glyph->m_y_offset), glyph->m_u0, glyph->m_v0,
                      glyph->m_u1, glyph->m_v1, glyph->m_width, glyph->m_height);
    return glyph->m_width;
}

const KC_GLYPH* KC_FONT::fFindGlyph(int32_t code) const
{
    const auto found = m_glyphs.find(code);
    return found != m_glyphs.end() ? &found->second : nullptr;
}

int KC_FONT::fGlyphWidth(int32_t code) const
{
    const KC_GLYPH* glyph = fFindGlyph(code);
    return glyph != nullptr ? glyph->m_width : 0;
}

int KC_FONT::fTextWidth(const char* text) const
{
    int width = 0;
    for (const char* c = text; c != nullptr && *c != 0 && *c != '\n'; ++c)
        width += fGlyphWidth(static_cast<signed char>(*c)) + m_spacing;
    return width;
}

int KC_FONT::fWideTextWidth(const wchar_t* text) const
{
    if (m_glyphs.empty())
        return 0;
    const float scale = fPageScaleX();
    int width = 0;
    for (const wchar_t* c = text; c != nullptr && *c != 0 && *c != L'\n'; ++c)
    {
        const int glyphWidth = fGlyphWidth(int32_t(*c));
        if (glyphWidth > 0)
            width = int(scale * float(glyphWidth + m_spacing) + float(width));
    }
    return width;
}

int KC_FONT::fEstimateWideWidth(const wchar_t* text) const
{
    if (m_glyphs.empty() || text == nullptr)
        return 0;
    return int(std::wcslen(text)) * (m_default_advance + m_spacing);
}

int KC_FONT::fLineLength(const char* text) const
{
    int length = 0;
    for (const char* c = text; c != nullptr && *c != 0 && *c != '\n'; ++c)
        ++length;
    return length;
}

int KC_FONT::fCountLines(const char* text) const
{
    return 1 + fCountBreaks(text);
}

int KC_FONT::fCountWideLines(const wchar_t* text) const
{
    return 1 + fCountWideBreaks(text);
}

int KC_FONT::fHorizontalOffset(int lineWidth) const
{
    switch (m_align)
    {
    case ALIGN_CENTRE:
    case ALIGN_TOP_CENTRE:
    case ALIGN_BOTTOM_CENTRE:
        return -(lineWidth / 2);
    case ALIGN_TOP_RIGHT:
    case ALIGN_BOTTOM_RIGHT:
    case ALIGN_RIGHT_CENTRE:
        return -lineWidth;
    default:
        return 0;
    }
}

int KC_FONT::fAlignX(const char* text) const
{
    return fHorizontalOffset(fTextWidth(text));
}

int KC_FONT::fAlignWideX(const wchar_t* text) const
{
    return fHorizontalOffset(fWideTextWidth(text));
}

// Centred text is raised by a quarter of its height (the divisor's default);
// the top-centre type moves down by half of it.
int KC_FONT::fAlignY(const char* text) const
{
    const int lines = fCountLines(text);
    switch (m_align)
    {
    case ALIGN_CENTRE:
    case ALIGN_LEFT_CENTRE:
    case ALIGN_RIGHT_CENTRE:
        return int(-(float(lines * m_line_height) / m_vertical_divisor));
    case ALIGN_TOP_CENTRE:
        return lines * m_line_height / 2;
    default:
        return 0;
    }
}

// As the narrow offset, but several lines of wide text are raised by half their height.
int KC_FONT::fAlignWideY(const wchar_t* text) const
{
    const int lines = fCountWideLines(text);
    switch (m_align)
    {
    case ALIGN_CENTRE:
    case ALIGN_LEFT_CENTRE:
    case ALIGN_RIGHT_CENTRE:
        if (lines == 1)
            return int(-(float(m_line_height) / m_vertical_divisor));
        return -(lines * m_line_height / 2);
    case ALIGN_TOP_CENTRE:
        return lines * m_line_height / 2;
    default:
        return 0;
    }
}

void KC_FONT::fSetColor(KC_COLOR color)
{
    if (m_page != nullptr)
        m_page->fSetColor(color);
}

KC_COLOR KC_FONT::fGetColor() const
{
    return m_page != nullptr ? KC_COLOR(m_page->fGetColor(0)) : KC_COLOR(0xFFFFFFFFu);
}

void KC_FONT::fSetScale(float scale)
{
    if (m_page != nullptr)
        m_page->fGetTransform()->fSetScale(scale, scale, scale);
}

float KC_FONT::fPageScaleX() const
{
    return m_page != nullptr ? m_page->fGetTransform()->m_scale.x : 1.0f;
}

float KC_FONT::fPageScaleY() const
{
    return m_page != nullptr ? m_page->fGetTransform()->m_scale.y : 1.0f;
}
} // namespace KEL
