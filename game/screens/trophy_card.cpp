#include "game/screens/trophy_card.h"

#include <cmath>
#include <cwctype>

#include "engine/core/ks_transform3.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_sprite.h"
#include "engine/resources/kc_string_table.h"
#include "engine/service/kc_game.h"
#include "game/data/game_globals.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/localised_texts.h"

namespace
{
constexpr int kcALIGN_LEFT = 1;
constexpr int kcALIGN_CENTRE = 0;
constexpr int kcSECOND_PAGE = 1425; // the second page of the trophies screen lies this far right

// The string table's value of the key as a wide text.
std::wstring fLookUp(const std::string& key)
{
    return LOCALISED_TEXTS::fLookUp(g_string_table, key);
}

// A space between two digits belongs to a number ("100 000") and does not break.
bool fBreaksAt(const std::wstring& text, size_t i)
{
    if (text[i] != L' ')
        return false;
    bool digitBefore = i > 0 && std::iswdigit(text[i - 1]);
    bool digitAfter = i + 1 < text.size() && std::iswdigit(text[i + 1]);
    return !(digitBefore && digitAfter);
}

// A word that begins with a digit: a number, which stays with the word before it.
bool fStartsNumber(const std::wstring& word)
{
    return !word.empty() && std::iswdigit(word[0]);
}

void fPrintLeft(KEL::KC_FONT* font, int x, int y, const std::wstring& text)
{
    font->fSetAlign(kcALIGN_LEFT);
    font->fPrintWide(x, y, L"%ls", text.c_str()); // texts are data, never formats
    font->fSetAlign(kcALIGN_CENTRE);
}

// How far below the title's top the description begins.
float fTextDrop(const KEL::KC_FONT* title_font, int title_lines)
{
    const float space = VAVADID_CONSTS::fGetConsts()->trophies_store_header_text_space;
    return (static_cast<float>(title_lines) + space) * static_cast<float>(title_font->fGetLineHeight());
}
} // namespace

TROPHY_CARD::TROPHY_CARD(int32_t id, const pugi::xml_document* trophies)
    : m_id(id < 0 ? -id : id), m_earned(id >= 0)
{
    pugi::xml_node trophy;
    if (trophies)
        trophy = trophies->find_child_by_attribute("trophy", "id", std::to_string(m_id).c_str());
    m_picture_name = m_earned ? trophy.attribute("pic").as_string() : CONCEALED_IMAGE;
    m_picture.reset(new KEL::KC_SPRITE(fLoadPicture(trophies != nullptr), nullptr));
    m_picture->fSetHotSpot(KEL::KC_SPRITE::kBottomCentre, 0.0f, 0.0f);
    m_title = fLookUp(trophy.attribute("title").as_string());
    m_text = fLookUp("tr" + std::to_string(m_id));
    const KEL::KC_POINT place = fPlaceOf(m_id, kcGAME->fGetResolution().x, kcGAME->fGetResolution().y);
    fSetPosition(static_cast<float>(place.x), static_cast<float>(place.y));
}

TROPHY_CARD::~TROPHY_CARD() = default;

KEL::KC_TEXTURE* TROPHY_CARD::fLoadPicture(bool file_read) const
{
    if (!m_picture_name.empty())
        return kcGAME->fLoadImage(m_picture_name.c_str());
    // Asked for by no name, the loader could only say that nothing has no name: the file that names no
    // picture is told of instead (one that could not be read, the loader told of).
    if (file_read)
        KEL::KC_GAME::fTellUnusable(TROPHIES_FILE,
                                    "It names no picture for trophy " + std::to_string(m_id) + ".");
    return kcGAME_RENDERER ? kcGAME_RENDERER->fGetDefaultTexture() : nullptr;
}

KEL::KC_POINT TROPHY_CARD::fPlaceOf(int32_t id, int W, int H)
{
    const int x0 = W / 2 - 97;
    const int x1 = static_cast<int>(static_cast<float>(W / 2) + 229.6f);
    const int top = H - 516, middle = H - 316, bottom = H - 116;
    if (id >= 1 && id <= 3)
        return KEL::KC_POINT(x0, top);
    if (id >= 4 && id <= 8)
        return KEL::KC_POINT(x1, top);
    switch (id)
    {
    case 9:
        return KEL::KC_POINT(x0, middle);
    case 10:
        return KEL::KC_POINT(x1, middle);
    case 11:
        return KEL::KC_POINT(x0, bottom);
    case 12:
        return KEL::KC_POINT(x1, bottom);
    case 13:
        return KEL::KC_POINT(x0 + kcSECOND_PAGE, top);
    case 14:
        return KEL::KC_POINT(x1 + kcSECOND_PAGE, top);
    default:
        break;
    }
    if (id >= 15 && id <= 17)
        return KEL::KC_POINT(x0 + kcSECOND_PAGE, middle);
    if (id >= 18 && id <= 20)
        return KEL::KC_POINT(x1 + kcSECOND_PAGE, middle);
    if (id >= 21 && id <= 23)
        return KEL::KC_POINT(x0 + kcSECOND_PAGE, bottom);
    if (id >= 24 && id <= 26)
        return KEL::KC_POINT(x1 + kcSECOND_PAGE, bottom);
    return KEL::KC_POINT(-1000, -1000);
}

KEL::KC_VECTOR2 TROPHY_CARD::fGetPosition() const
{
    return m_picture->fGetPosition();
}

void TROPHY_CARD::fSetPosition(float x, float y)
{
    m_picture->fSetPosition(x, y, 0.0f);
}

std::wstring TROPHY_CARD::fWrap(const std::wstring& text, int width,
                                const std::function<int(const std::wstring&)>& measure)
{
    std::wstring wrapped;
    std::wstring line;
    size_t lastWord = 0; // where the line's last word begins; 0 when the line is one unit
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
    {
        const bool end = i == text.size();
        if (!end && text[i] != L'\n' && !fBreaksAt(text, i))
            continue;
        const std::wstring word = text.substr(start, i - start);
        const std::wstring longer = line.empty() ? word : line + L' ' + word;
        if (line.empty() || measure(longer) <= width)
        {
            lastWord = line.empty() ? 0 : line.size() + 1;
            line = longer;
        }
        else if (fStartsNumber(word) && lastWord > 0 && measure(line.substr(lastWord) + L' ' + word) <= width)
        {
            // "to / 5.": the number takes the word before it along to the next line.
            wrapped += line.substr(0, lastWord - 1) + L'\n';
            line = line.substr(lastWord) + L' ' + word;
            lastWord = 0;
        }
        else
        {
            wrapped += line + L'\n';
            line = word;
            lastWord = 0;
        }
        if (end || text[i] == L'\n')
        {
            wrapped += line;
            if (!end)
                wrapped += L'\n';
            line.clear();
        }
        start = i + 1;
    }
    return wrapped;
}

std::wstring TROPHY_CARD::fFitted(const std::wstring& text, KEL::KC_FONT* font) const
{
    if (m_text_width <= 0)
        return text;
    // The font's measure truncates at every glyph, so that a line in a smaller print measures narrower
    // than it is drawn; its width at full size, scaled once, is the width drawn.
    const float scale = font->fGetPage() ? font->fGetPage()->fGetTransform()->m_scale.x : 1.0f;
    return fWrap(text, m_text_width,
                 [font, scale](const std::wstring& line)
                 {
                     font->fSetScale(1.0f);
                     const int full = font->fWideTextWidth(line.c_str());
                     font->fSetScale(scale);
                     return static_cast<int>(std::ceil(scale * static_cast<float>(full)));
                 });
}

float TROPHY_CARD::fTextScale(const std::function<int(float scale)>& lines_at, int line_height, float room)
{
    // Whole tenths, so that the steps land on 0.7 exactly.
    for (int tenths = 10; tenths > static_cast<int>(MIN_TEXT_SCALE * 10.0f + 0.5f); --tenths)
    {
        const float scale = static_cast<float>(tenths) / 10.0f;
        if (static_cast<float>(lines_at(scale) * line_height) <= room)
            return scale;
    }
    return MIN_TEXT_SCALE;
}

void TROPHY_CARD::fDraw(KEL::KC_FONT* title_font, KEL::KC_FONT* text_font) const
{
    m_picture->fDraw();
    if (m_title.empty() && m_text.empty())
        return;
    const TEXT_LAYOUT& layout = fLayout(title_font, text_font);
    const KEL::KC_VECTOR2 at = m_picture->fGetPosition();
    const int x = static_cast<int>(at.x) + TEXT_DX;
    const float titleTop = at.y - static_cast<float>(TEXT_RISE);
    fPrintLeft(title_font, x, static_cast<int>(titleTop), layout.title);
    const float textTop = fTextDrop(title_font, layout.title_lines) + titleTop;
    text_font->fSetScale(layout.text_scale);
    fPrintLeft(text_font, x, static_cast<int>(textTop), layout.text);
    text_font->fSetScale(1.0f);
}

const TROPHY_CARD::TEXT_LAYOUT& TROPHY_CARD::fLayout(KEL::KC_FONT* title_font, KEL::KC_FONT* text_font) const
{
    TEXT_LAYOUT& layout = m_layout;
    if (layout.title_font == title_font && layout.text_font == text_font && layout.width == m_text_width &&
        layout.floor == m_text_floor)
        return layout;
    layout.title_font = title_font;
    layout.text_font = text_font;
    layout.width = m_text_width;
    layout.floor = m_text_floor;
    layout.title = fFitted(m_title, title_font);
    layout.title_lines = title_font->fCountWideLines(layout.title.c_str());
    // The room below the title does not depend on where the card stands.
    layout.text_scale = fDescriptionScale(text_font, static_cast<float>(TEXT_RISE) -
                                                         fTextDrop(title_font, layout.title_lines));
    text_font->fSetScale(layout.text_scale);
    layout.text = fFitted(m_text, text_font);
    text_font->fSetScale(1.0f);
    return layout;
}

float TROPHY_CARD::fDescriptionScale(KEL::KC_FONT* font, float room_to_foot) const
{
    if (m_text_floor < 0 || m_text_width <= 0)
        return 1.0f;
    auto linesAt = [this, font](float scale)
    {
        font->fSetScale(scale);
        return font->fCountWideLines(fFitted(m_text, font).c_str());
    };
    const float scale =
        fTextScale(linesAt, font->fGetLineHeight(), room_to_foot - static_cast<float>(m_text_floor));
    font->fSetScale(1.0f);
    return scale;
}
