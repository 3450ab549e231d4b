#pragma once
// A trophy's card: its picture standing on its foot (hot spot bottom-centre),
// with the title and the description to the right of it. The trophy popup
// and the trophies screen both show cards. A card of a trophy not yet earned
// shows the concealed picture with the trophy's own title and text.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/kc_point.h"
#include "engine/core/kc_vector2.h"

namespace KEL
{
class KC_FONT;
class KC_SPRITE;
class KC_TEXTURE;
} // namespace KEL

class TROPHY_CARD
{
  public:
    static constexpr const char* CONCEALED_IMAGE = "concealed.png";
    static constexpr const char* TROPHIES_FILE = "trophies.xml";
    static constexpr int TEXT_DX = 90;    // the texts begin this far right of the picture's centre
    static constexpr int TEXT_RISE = 145; // the title's top this far above the picture's foot
    static constexpr float MIN_TEXT_SCALE = 0.7f;

    // The card of trophy id; a negative id gives the card of trophy -id as
    // not earned. An earned trophy the document gives no picture gets an
    // empty picture name and the renderer's default texture (the document
    // told of as a resource that cannot be used), and a trophy the document
    // lacks the string table's answer for an empty key.
    TROPHY_CARD(int32_t id, const pugi::xml_document* trophies);
    ~TROPHY_CARD();
    TROPHY_CARD(const TROPHY_CARD&) = delete;
    TROPHY_CARD& operator=(const TROPHY_CARD&) = delete;

    // The picture, then the title and the text to its right, each wrapped to
    // the text width when one is set.
    void fDraw(KEL::KC_FONT* title_font, KEL::KC_FONT* text_font) const;
    KEL::KC_VECTOR2 fGetPosition() const;
    void fSetPosition(float x, float y);
    // The width the texts may take, so that they stay clear of what stands
    // to their right; 0 draws every line as it comes.
    void fSetTextWidth(int width) { m_text_width = width; }
    int fGetTextWidth() const { return m_text_width; }
    // The description ends this far above the picture's foot: a longer one
    // is drawn smaller, down to MIN_TEXT_SCALE. Negative: no such limit.
    void fSetTextFloor(int rise) { m_text_floor = rise; }

    int32_t fGetId() const { return m_id; }
    bool fIsEarned() const { return m_earned; }
    const std::wstring& fGetTitle() const { return m_title; }
    const std::wstring& fGetText() const { return m_text; }
    const std::string& fGetPictureName() const { return m_picture_name; }

    // Where the card of a trophy stands on the trophies screen of a W x H
    // game: two columns per page, three shelves, the second page 1425 pixels
    // to the right; (-1000, -1000) for an id outside 1 to 26.
    static KEL::KC_POINT fPlaceOf(int32_t id, int W, int H);
    // The text broken at spaces into lines no wider than width as measure
    // gives it; a word wider than that stands alone on its line, and a space
    // between two digits ("100 000") never breaks. A number that goes to the
    // next line takes the word before it along ("to 5."), when the two fit.
    static std::wstring fWrap(const std::wstring& text, int width,
                              const std::function<int(const std::wstring&)>& measure);
    // The largest scale, from 1 down to MIN_TEXT_SCALE in steps of a tenth,
    // at which the text's lines (lines_at gives their count at a scale) fit
    // the room of that many pixels with lines of line_height pixels.
    static float fTextScale(const std::function<int(float scale)>& lines_at, int line_height, float room);

  private:
    // The texture of the picture's name; without a name the renderer's default texture, told of when
    // the file was read but names none.
    KEL::KC_TEXTURE* fLoadPicture(bool file_read) const;
    std::wstring fFitted(const std::wstring& text, KEL::KC_FONT* font) const;
    // The scale of the description that keeps it above the floor.
    float fDescriptionScale(KEL::KC_FONT* font, float room_to_foot) const;
    // The texts wrapped and the description's scale, worked out again only when the fonts or the
    // limits change: a screen draws every card every frame, and measuring is word by word.
    struct TEXT_LAYOUT
    {
        const KEL::KC_FONT* title_font = nullptr;
        const KEL::KC_FONT* text_font = nullptr;
        int width = 0;
        int floor = -1;
        std::wstring title;
        std::wstring text;
        int title_lines = 0;
        float text_scale = 1.0f;
    };
    const TEXT_LAYOUT& fLayout(KEL::KC_FONT* title_font, KEL::KC_FONT* text_font) const;

    std::unique_ptr<KEL::KC_SPRITE> m_picture;
    std::wstring m_title;
    std::wstring m_text;
    int32_t m_id = 0;
    bool m_earned = false;
    std::string m_picture_name;
    int m_text_width = 0;
    int m_text_floor = -1;
    mutable TEXT_LAYOUT m_layout;
};
