/*
 * Records every mesh and text the renderer reports while it listens, then measures where each
 * text's glyphs actually leave ink and where each picture's texels actually show, and reports
 * texts that run into pictures or other texts. Meshes drawn between fOnTextBegin and fOnTextEnd
 * become the latest text's glyphs; all others become pictures. Each text and picture takes an even
 * draw order, so an icon can take the odd order just after its picture. Measuring is lazy and
 * happens once per frame in fMeasureTexts, which both fTexts and fFindOverlaps call. fClear resets
 * the frame but keeps the per-texture alpha cache, which is filled by locking each texture once.
 */
#include "harness/drawn_layout.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/render/kc_render_device.h"
#include "engine/render/kc_texture.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/ks_resource.h"
#include "engine/service/kc_game.h"

namespace
{
// Texels at least this opaque (of 255) count as shown: a glyph's soft rim and a glow's fringe do not.
constexpr int kcOPAQUE = 96;

// Encodes each wide character on its own as one, two or three UTF-8 bytes chosen by its value;
// e.g. code 233 is at least 0x80 and under 0x800, so it becomes 0xC0|(233>>6) = 0xC3 followed by
// 0x80|(233&0x3F) = 0xA9.
std::string fUtf8(const wchar_t* wide)
{
    std::string out;
    for (const wchar_t* c = wide; *c != 0; ++c)
    {
        const uint32_t code = static_cast<uint32_t>(*c);
        if (code < 0x80)
            out += static_cast<char>(code);
        else if (code < 0x800)
        {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

int fAlphaOfColour(const KEL::KC_COLOR& colour)
{
    // Bits 24 and up of the colour's packed value, used as its alpha; for a 32-bit value that is 0
    // to 255.
    return static_cast<int>(colour.fGetValue() >> 24);
}

// The name the resource loader gave the texture, or its size.
std::string fPictureName(const KEL::KC_TEXTURE* texture)
{
    // A null texture is a flat shape drawn from vertex colours alone.
    if (texture == nullptr)
        return "an untextured shape";
    // Without a loader, or with no entry for this texture, the picture is named by its size
    // instead, so fAddIcons finds no icon for it.
    if (kcGAME_RESOURCE_LOADER)
        if (KEL::KS_RESOURCE* entry = kcGAME_RESOURCE_LOADER->fFindEntryByObject(texture))
            return entry->m_name;
    return "a picture of " + std::to_string(texture->m_width) + " x " + std::to_string(texture->m_height);
}
} // namespace

// The intersection; boxes that do not meet give x1 <= x0 or y1 <= y0, which fIsEmpty reports, so
// callers test emptiness rather than a flag.
DRAWN_LAYOUT::BOX DRAWN_LAYOUT::BOX::fCut(const BOX& other) const
{
    return BOX{std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1),
               std::min(y1, other.y1)};
}

// Edges may coincide, so a box contains an equal box.
bool DRAWN_LAYOUT::BOX::fContains(const BOX& other) const
{
    return x0 <= other.x0 && y0 <= other.y0 && other.x1 <= x1 && other.y1 <= y1;
}

// Grows to the smallest box holding both; empty boxes are skipped so the default {0,0,0,0} never
// drags the union toward the origin.
void DRAWN_LAYOUT::BOX::fAdd(const BOX& other)
{
    if (other.fIsEmpty())
        return;
    if (fIsEmpty())
    {
        *this = other;
        return;
    }
    x0 = std::min(x0, other.x0);
    y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1);
    y1 = std::max(y1, other.y1);
}

// Prints the last pixel inclusively: BOX{442,600,576,621} reads "x 442-575, y 600-620".
std::string DRAWN_LAYOUT::BOX::fDescribe() const
{
    return "x " + std::to_string(x0) + "-" + std::to_string(x1 - 1) + ", y " + std::to_string(y0) + "-" +
           std::to_string(y1 - 1);
}

std::string DRAWN_LAYOUT::OVERLAP::fDescribe() const
{
    return "\"" + text + "\" (" + text_ink.fDescribe() + ") runs into " + other + " (" +
           other_box.fDescribe() + ")";
}

// Registers as the renderer's draw listener; without a renderer nothing is recorded.
DRAWN_LAYOUT::DRAWN_LAYOUT()
{
    if (kcRENDERER)
        kcRENDERER->fSetDrawListener(this);
}

DRAWN_LAYOUT::~DRAWN_LAYOUT()
{
    // Unregisters only if still the listener, so a later layout that took over is not cut off.
    if (kcRENDERER && kcRENDERER->fGetDrawListener() == this)
        kcRENDERER->fSetDrawListener(nullptr);
}

// Starts a new frame: orders restart at 0 and measuring will run again, while the alpha cache
// m_alpha and the icons stay.
void DRAWN_LAYOUT::fClear()
{
    m_texts.clear();
    m_pictures.clear();
    m_in_text = false;
    m_measured = false;
    m_order = 0;
}

void DRAWN_LAYOUT::fOnMesh(const KEL::KC_VERTEX* vertices, int32_t count, const KEL::KC_TEXTURE* texture)
{
    // Fewer than three vertices make no triangle and so nothing that could show.
    if (count < 3)
        return;
    PICTURE picture;
    picture.corners.assign(vertices, vertices + count);
    picture.texture = texture;
    // The id is kept beside the pointer so fAlphaOf can tell whether the texture object still
    // holds the same texture when it is sampled later.
    picture.texture_id = texture ? texture->fGetId() : 0;
    // Bounding box of all vertices, rounded outward to whole pixels: vertices at x 10.4 and 20.2
    // give x0 10 and x1 21.
    float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
    for (int32_t i = 1; i < count; ++i)
    {
        x0 = std::min(x0, vertices[i].x);
        x1 = std::max(x1, vertices[i].x);
        y0 = std::min(y0, vertices[i].y);
        y1 = std::max(y1, vertices[i].y);
    }
    picture.order = m_order;
    m_order += 2; // an icon painted into the picture comes between it and the next
    picture.box = BOX{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                      static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))};
    // Between fOnTextBegin and fOnTextEnd each mesh is a glyph of the latest text, not a picture.
    if (m_in_text && !m_texts.empty())
        m_texts.back().glyphs.push_back(std::move(picture));
    else
        m_pictures.push_back(std::move(picture));
}

void DRAWN_LAYOUT::fOnTextBegin(const char* text, const wchar_t* wide)
{
    TEXT drawn;
    // The wide form wins when given; a null narrow text becomes empty.
    drawn.text = wide ? fUtf8(wide) : std::string(text ? text : "");
    // Texts share the order counter with pictures, so fOverlapsOf can tell what was drawn over a
    // text.
    drawn.order = m_order;
    m_order += 2;
    m_texts.push_back(std::move(drawn));
    m_in_text = true;
}

void DRAWN_LAYOUT::fOnTextEnd()
{
    m_in_text = false;
}

const DRAWN_LAYOUT::ALPHA& DRAWN_LAYOUT::fAlphaOf(const PICTURE& picture)
{
    auto found = m_alpha.find(picture.texture_id);
    if (found != m_alpha.end())
        return found->second;
    // The entry is created before any check, so a texture that cannot be read is cached as empty
    // and never locked again; callers then fall back to vertex colours or the quad's box.
    ALPHA& alpha = m_alpha[picture.texture_id];
    auto* texture = const_cast<KEL::KC_TEXTURE*>(picture.texture);
    // A changed id means the pointer now holds another texture, so its texels are not read for
    // this picture.
    if (!kcRENDERER || texture == nullptr || texture->fGetId() != picture.texture_id)
        return alpha;
    // Reads byte 3 of each 4-byte texel as alpha, stepping rows by the lock's pitch rather than by
    // width times 4.
    const KEL::KC_LOCKED_RECT locked = kcRENDERER->fLockTexture(texture);
    if (locked.m_bits != nullptr)
    {
        alpha.width = texture->m_width;
        alpha.height = texture->m_height;
        alpha.values.resize(static_cast<size_t>(alpha.width) * static_cast<size_t>(alpha.height));
        const auto* bytes = static_cast<const uint8_t*>(locked.m_bits);
        for (int y = 0; y < alpha.height; ++y)
            for (int x = 0; x < alpha.width; ++x)
                alpha.values[static_cast<size_t>(y * alpha.width + x)] =
                    bytes[static_cast<size_t>(y) * static_cast<size_t>(locked.m_pitch) +
                          static_cast<size_t>(x) * 4 + 3];
        kcRENDERER->fUnlockTexture(texture);
    }
    return alpha;
}

int DRAWN_LAYOUT::fOpacityAt(const PICTURE& picture, int x, int y)
{
    // Samples the pixel's centre: pixel (x, y) is tested at (x+0.5, y+0.5).
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    const std::vector<KEL::KC_VERTEX>& v = picture.corners;
    // The mesh as a fan of triangles from its first corner (a quad's two).
    for (size_t i = 1; i + 1 < v.size(); ++i)
    {
        const KEL::KC_VERTEX &a = v[0], &b = v[i], &c = v[i + 1];
        // Twice the signed triangle area; near-zero triangles are skipped so the weights never
        // divide by it.
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::fabs(area) < 1e-6f)
            continue;
        // Barycentric weights of the point; any negative weight puts it outside this triangle, so
        // the next triangle of the fan is tried.
        const float wb = ((px - a.x) * (c.y - a.y) - (c.x - a.x) * (py - a.y)) / area;
        const float wc = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / area;
        const float wa = 1.0f - wb - wc;
        if (wa < 0.0f || wb < 0.0f || wc < 0.0f)
            continue;
        // Vertex alpha is interpolated across the triangle and then scaled by the texel's alpha:
        // vertex alpha 200 over a texel of 128 gives 200*128/255 = 100, which reaches kcOPAQUE.
        const float colour = wa * static_cast<float>(fAlphaOfColour(a.colour)) +
                             wb * static_cast<float>(fAlphaOfColour(b.colour)) +
                             wc * static_cast<float>(fAlphaOfColour(c.colour));
        if (picture.texture == nullptr)
            return static_cast<int>(colour);
        const ALPHA& alpha = fAlphaOf(picture);
        if (alpha.values.empty())
            return static_cast<int>(colour);
        const float u = wa * a.u + wb * b.u + wc * c.u, t = wa * a.v + wb * b.v + wc * c.v;
        // The uv is turned into a texel by truncation and clamped, so u = 1.0 lands on the last
        // texel rather than past it.
        const int tx = std::clamp(static_cast<int>(u * static_cast<float>(alpha.width)), 0, alpha.width - 1);
        const int ty =
            std::clamp(static_cast<int>(t * static_cast<float>(alpha.height)), 0, alpha.height - 1);
        const int texel = alpha.values[static_cast<size_t>(ty * alpha.width + tx)];
        return static_cast<int>(colour * static_cast<float>(texel) / 255.0f);
    }
    // No triangle holds the point, so it is outside the mesh and transparent.
    return 0;
}

// Every glyph pixel at least kcOPAQUE opaque joins the text's ink box and count; each glyph's
// whole box is walked pixel by pixel, so the cost grows with glyph area.
void DRAWN_LAYOUT::fMeasure(TEXT& text)
{
    for (const PICTURE& glyph : text.glyphs)
        for (int y = glyph.box.y0; y < glyph.box.y1; ++y)
            for (int x = glyph.box.x0; x < glyph.box.x1; ++x)
                if (fOpacityAt(glyph, x, y) >= kcOPAQUE)
                {
                    text.ink.fAdd(BOX{x, y, x + 1, y + 1});
                    ++text.ink_pixels;
                }
}

DRAWN_LAYOUT::BOX DRAWN_LAYOUT::fShownBox(const PICTURE& picture)
{
    // Brightest corner alpha: if even that is under kcOPAQUE, the whole picture counts as faded
    // and shows nowhere.
    int colour = 0;
    for (const KEL::KC_VERTEX& corner : picture.corners)
        colour = std::max(colour, fAlphaOfColour(corner.colour));
    if (colour < kcOPAQUE)
        return BOX{}; // faded out
    // Only textured quads are narrowed to their texels; other meshes, or a texture that could not
    // be read, keep the whole quad box.
    if (picture.corners.size() != 4 || picture.texture == nullptr)
        return picture.box;
    const ALPHA& alpha = fAlphaOf(picture);
    if (alpha.values.empty())
        return picture.box;
    // The quad's corners: top left, top right, bottom right, bottom left; the texels it shows.
    const KEL::KC_VERTEX &tl = picture.corners[0], &tr = picture.corners[1], &bl = picture.corners[3];
    const float w = static_cast<float>(alpha.width), h = static_cast<float>(alpha.height);
    // The texel range the quad's uv span covers, with 0.01 texel slack so a uv exactly on a texel
    // edge pulls in no neighbour: u 0.25 to 0.5 on a 64-wide texture gives floor(16.01) = 16 and
    // ceil(31.99) = 32.
    const int tx0 =
        std::clamp(static_cast<int>(std::floor(std::min(tl.u, tr.u) * w + 0.01f)), 0, alpha.width);
    const int tx1 = std::clamp(static_cast<int>(std::ceil(std::max(tl.u, tr.u) * w - 0.01f)), 0, alpha.width);
    const int ty0 =
        std::clamp(static_cast<int>(std::floor(std::min(tl.v, bl.v) * h + 0.01f)), 0, alpha.height);
    const int ty1 =
        std::clamp(static_cast<int>(std::ceil(std::max(tl.v, bl.v) * h - 0.01f)), 0, alpha.height);
    BOX texels{};
    for (int y = ty0; y < ty1; ++y)
        for (int x = tx0; x < tx1; ++x)
            if (alpha.values[static_cast<size_t>(y * alpha.width + x)] * colour / 255 >= kcOPAQUE)
                texels.fAdd(BOX{x, y, x + 1, y + 1});
    // No showing texels gives an empty box; a quad with no u or v span cannot map texels back to
    // the screen, so it keeps its whole box.
    if (texels.fIsEmpty() || tr.u == tl.u || bl.v == tl.v)
        return texels.fIsEmpty() ? BOX{} : picture.box;
    // Those texels' corners placed on the screen as the quad places them.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    // Each corner of the texel box is turned back into quad fractions fx and fy and placed along
    // the quad's top and left edges, so a rotated or mirrored quad still maps; the result spans
    // those four points.
    for (int cx : {texels.x0, texels.x1})
        for (int cy : {texels.y0, texels.y1})
        {
            const float fx = (static_cast<float>(cx) / w - tl.u) / (tr.u - tl.u);
            const float fy = (static_cast<float>(cy) / h - tl.v) / (bl.v - tl.v);
            const float x = tl.x + fx * (tr.x - tl.x) + fy * (bl.x - tl.x);
            const float y = tl.y + fx * (tr.y - tl.y) + fy * (bl.y - tl.y);
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    // Rounded to whole pixels with 0.01 slack, so a corner a hair past a pixel edge does not add a
    // pixel.
    return BOX{static_cast<int>(std::floor(left + 0.01f)), static_cast<int>(std::floor(top + 0.01f)),
               static_cast<int>(std::ceil(right - 0.01f)), static_cast<int>(std::ceil(bottom - 0.01f))};
}

// Each line is a name, a tab, then left top right bottom as fractions; lines that do not parse are
// skipped, a later line with the same name wins, and entries already in the map stay and count
// toward the true result.
bool DRAWN_LAYOUT::fReadIcons(const std::string& path, std::map<std::string, ICON>& icons)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        std::string name;
        ICON icon{};
        if (std::getline(fields, name, '\t') && fields >> icon.left >> icon.top >> icon.right >> icon.bottom)
            icons[name] = icon;
    }
    return !icons.empty();
}

// For each named textured quad with an icon, adds a white, untextured quad at the icon's fractions
// of it, ordered just after it; the new quads are gathered apart and appended afterwards, since
// pushing into m_pictures while looping over it could move its elements.
void DRAWN_LAYOUT::fAddIcons()
{
    if (m_icons.empty())
        return;
    std::vector<PICTURE> icons;
    for (const PICTURE& picture : m_pictures)
    {
        if (picture.corners.size() != 4 || !picture.texture)
            continue;
        const auto found = m_icons.find(fPictureName(picture.texture));
        if (found == m_icons.end())
            continue;
        // The quad's corners: top left, top right, bottom right, bottom left.
        const KEL::KC_VERTEX &tl = picture.corners[0], &tr = picture.corners[1], &bl = picture.corners[3];
        // Maps fractions of the quad to screen positions along its top and left edges, as
        // fShownBox does.
        const auto at = [&](float fx, float fy)
        {
            KEL::KC_VERTEX corner;
            corner.x = tl.x + fx * (tr.x - tl.x) + fy * (bl.x - tl.x);
            corner.y = tl.y + fx * (tr.y - tl.y) + fy * (bl.y - tl.y);
            corner.colour = KEL::KC_COLOR(0xFFFFFFFFu);
            return corner;
        };
        const ICON& icon = found->second;
        PICTURE shape;
        shape.corners = {at(icon.left, icon.top), at(icon.right, icon.top), at(icon.right, icon.bottom),
                         at(icon.left, icon.bottom)};
        shape.icon_of = found->first;
        shape.order = picture.order + 1;
        // The box is taken from corners 0 and 2, the opposite corners of the icon's quad.
        shape.box = BOX{static_cast<int>(std::floor(std::min(shape.corners[0].x, shape.corners[2].x))),
                        static_cast<int>(std::floor(std::min(shape.corners[0].y, shape.corners[2].y))),
                        static_cast<int>(std::ceil(std::max(shape.corners[0].x, shape.corners[2].x))),
                        static_cast<int>(std::ceil(std::max(shape.corners[0].y, shape.corners[2].y)))};
        // Set directly because icons are added after fMeasureTexts has computed the shown boxes,
        // so they never pass through fShownBox.
        shape.shown = shape.box;
        icons.push_back(std::move(shape));
    }
    m_pictures.insert(m_pictures.end(), icons.begin(), icons.end());
}

void DRAWN_LAYOUT::fMeasureTexts()
{
    if (m_measured)
        return;
    // Set first so measuring runs once per frame until fClear; shown boxes must exist before icons
    // are appended and before texts are measured.
    m_measured = true;
    for (PICTURE& picture : m_pictures)
        picture.shown = fShownBox(picture);
    fAddIcons();
    for (TEXT& text : m_texts)
        fMeasure(text);
    // Nothing printed (an empty or a fully faded text, or one off the screen) takes no place.
    const KEL::KC_POINT size = kcRENDERER ? kcRENDERER->fGetLogicalSize() : KEL::KC_POINT(0, 0);
    const BOX screen{0, 0, size.x, size.y};
    m_texts.erase(std::remove_if(m_texts.begin(), m_texts.end(),
                                 [&](const TEXT& text)
                                 { return text.ink_pixels == 0 || text.ink.fCut(screen).fIsEmpty(); }),
                  m_texts.end());
}

const std::vector<DRAWN_LAYOUT::TEXT>& DRAWN_LAYOUT::fTexts()
{
    // Measures on first use; the list stays until fClear.
    fMeasureTexts();
    return m_texts;
}

bool DRAWN_LAYOUT::fCovers(const PICTURE& picture, const BOX& box)
{
    // The cheap box test comes first; then every pixel must reach kcOPAQUE, so a panel with a
    // transparent hole under the text does not cover it.
    if (!picture.shown.fContains(box))
        return false;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (fOpacityAt(picture, x, y) < kcOPAQUE)
                return false;
    return true;
}

std::vector<DRAWN_LAYOUT::OVERLAP> DRAWN_LAYOUT::fOverlapsOf(const TEXT& text, int margin, bool& hidden)
{
    hidden = false;
    const BOX reach = text.ink.fGrown(margin);
    std::vector<const PICTURE*> met;
    int ground = -1;
    for (const PICTURE& picture : m_pictures)
    {
        // Pictures that show nowhere, or lie out of reach of the grown ink, are ignored.
        if (picture.shown.fIsEmpty() || reach.fCut(picture.shown).fIsEmpty())
            continue;
        // A picture whose shown box does not hold the ink is a possible neighbour; one that holds
        // it and is opaque under all of it is a ground, unless it is an icon.
        if (!picture.shown.fContains(text.ink))
            met.push_back(&picture);
        else if (picture.icon_of.empty() && fCovers(picture, text.ink))
        {
            // Drawn after the text and covering it, so the text is hidden and reports nothing.
            if (picture.order > text.order)
            {
                hidden = true; // under a picture drawn over it
                return {};
            }
            // The latest covering picture drawn before the text is the ground.
            ground = std::max(ground, picture.order);
        }
    }
    std::vector<OVERLAP> overlaps;
    // Only neighbours drawn after the ground count: with a button at order 4 as ground, a panel
    // edge at order 2 lies under the button and is dropped, while an arrow at order 6 is reported;
    // with no ground (-1), every neighbour counts.
    for (const PICTURE* picture : met)
        if (picture->order > ground)
            overlaps.push_back({text.text, text.ink,
                                picture->icon_of.empty() ? fPictureName(picture->texture)
                                                         : "the icon of " + picture->icon_of,
                                picture->shown});
    return overlaps;
}

std::vector<DRAWN_LAYOUT::OVERLAP> DRAWN_LAYOUT::fFindOverlaps(int margin, int text_margin)
{
    fMeasureTexts();
    // Picture overlaps come first, then text pairs, each pair tested once (j after i) with only
    // the first text's ink grown by text_margin; pairs with the same words, or with a hidden text,
    // are never reported.
    std::vector<OVERLAP> overlaps;
    std::vector<bool> hidden(m_texts.size(), false);
    for (size_t i = 0; i < m_texts.size(); ++i)
    {
        bool covered = false;
        std::vector<OVERLAP> found = fOverlapsOf(m_texts[i], margin, covered);
        hidden[i] = covered;
        overlaps.insert(overlaps.end(), found.begin(), found.end());
    }
    // Another text: the same words drawn twice (a shadow, an outline) are one text.
    for (size_t i = 0; i < m_texts.size(); ++i)
        for (size_t j = i + 1; j < m_texts.size(); ++j)
            if (!hidden[i] && !hidden[j] && m_texts[j].text != m_texts[i].text &&
                !m_texts[i].ink.fGrown(text_margin).fCut(m_texts[j].ink).fIsEmpty())
                overlaps.push_back({m_texts[i].text, m_texts[i].ink, "the text \"" + m_texts[j].text + "\"",
                                    m_texts[j].ink});
    return overlaps;
}
