#pragma once
// The layout of the frames drawn while it listens to the renderer: every text
// with the box its glyphs' ink covers, every other picture with the box of
// the texels it shows, in the order drawn, and the places where a text runs
// into another text, or into a picture it is not wholly printed on (an icon
// beside it, an arrow, a medal, a button it is wider than, a panel's edge).
//
// A text stands on its ground: the last picture drawn before it that shows at
// every pixel of the text's box (a panel, a button, the screen's background).
// What was drawn before the ground is hidden under it, and a text that a
// later picture covers so is hidden itself. Every other picture whose box
// comes within the margin of the text's box without holding it is a
// neighbour the text runs into.
//
//     DRAWN_LAYOUT layout;          // listens from here to its end
//     run.fRunTicks(1);             // one frame drawn
//     for (const DRAWN_LAYOUT::OVERLAP& overlap : layout.fFindOverlaps(3)) ...
//     layout.fClear();              // before the next frame to check
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/kc_vertex.h"
#include "engine/render/kc_draw_listener.h"

class DRAWN_LAYOUT : public KEL::KC_DRAW_LISTENER
{
  public:
    // Pixels x0 <= x < x1, y0 <= y < y1 of the screen.
    struct BOX
    {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool fIsEmpty() const { return x1 <= x0 || y1 <= y0; }
        BOX fCut(const BOX& other) const;
        BOX fGrown(int margin) const { return BOX{x0 - margin, y0 - margin, x1 + margin, y1 + margin}; }
        bool fContains(const BOX& other) const;
        void fAdd(const BOX& other);
        std::string fDescribe() const; // "x 442-575, y 600-620"
    };
    struct PICTURE
    {
        std::vector<KEL::KC_VERTEX> corners; // screen pixels, the quad's order
        const KEL::KC_TEXTURE* texture = nullptr;
        std::string icon_of; // an icon painted into this picture: the picture's name
        uint64_t texture_id = 0;
        BOX box;       // the quad's
        BOX shown;     // the box of the texels that show (their alpha at least a little over a third)
        int order = 0; // among the pictures and texts of the frame
    };
    struct TEXT
    {
        std::string text; // UTF-8
        BOX ink;
        std::vector<PICTURE> glyphs;
        int order = 0;
        int ink_pixels = 0;
    };
    struct OVERLAP
    {
        std::string text;
        BOX text_ink;
        std::string other; // a picture's name, or "the text \"...\""
        BOX other_box;
        std::string fDescribe() const;
    };

    DRAWN_LAYOUT();
    ~DRAWN_LAYOUT() override;
    DRAWN_LAYOUT(const DRAWN_LAYOUT&) = delete;
    DRAWN_LAYOUT& operator=(const DRAWN_LAYOUT&) = delete;

    // Icons painted into pictures (a button's symbol beside its label), as fractions of the picture's
    // quad: each is a neighbour of its own, drawn just after its picture.
    struct ICON
    {
        float left, top, right, bottom;
    };
    void fSetIcons(std::map<std::string, ICON> icons) { m_icons = std::move(icons); }
    // The icons of the button pictures the resource step wrote beside a tree; false when it cannot read them.
    static bool fReadIcons(const std::string& path, std::map<std::string, ICON>& icons);

    void fClear();
    // Every text whose box, grown by the margin, meets the box of a picture drawn after its ground that
    // does not hold it (see above), or, grown by the text margin, another text's box.
    std::vector<OVERLAP> fFindOverlaps(int margin, int text_margin);
    const std::vector<TEXT>& fTexts();

    void fOnMesh(const KEL::KC_VERTEX* vertices, int32_t count, const KEL::KC_TEXTURE* texture) override;
    void fOnTextBegin(const char* text, const wchar_t* wide) override;
    void fOnTextEnd() override;

  private:
    struct ALPHA
    {
        int width = 0, height = 0;
        std::vector<uint8_t> values;
    };
    // How opaque the picture is at the screen pixel's centre (0 outside it).
    int fOpacityAt(const PICTURE& picture, int x, int y);
    const ALPHA& fAlphaOf(const PICTURE& picture);
    void fMeasure(TEXT& text);
    void fMeasureTexts();
    void fAddIcons();
    BOX fShownBox(const PICTURE& picture);
    // The picture shows at every pixel of the box.
    bool fCovers(const PICTURE& picture, const BOX& box);
    std::vector<OVERLAP> fOverlapsOf(const TEXT& text, int margin, bool& hidden);

    std::vector<TEXT> m_texts;
    std::vector<PICTURE> m_pictures;
    bool m_in_text = false;
    bool m_measured = false;
    int m_order = 0;
    std::map<uint64_t, ALPHA> m_alpha; // by texture id
    std::map<std::string, ICON> m_icons;
};
