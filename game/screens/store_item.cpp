// A store entry: its offered level from the profile, its catalogue element,
// its pictures and texts, and its drawing.
#include "game/screens/store_item.h"

#include <cstdlib>

#include "engine/render/kc_font.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/render/kc_texture.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_xml_parse.h"
#include "engine/service/kc_game.h"
#include "game/data/file_bounds.h"
#include "game/data/game_globals.h"
#include "game/data/game_xml.h"
#include "game/data/player_profile.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/localised_texts.h"

namespace
{
// The folders the icons and labels are named by; they are registered on first use.
constexpr const char* kcBUTTONS = "data/buttons/";
constexpr const char* kcLABELS = "data/buttons/labels/";
// Used by fIsInert and fLabelName: an ability is inert only at level 5, and abilities 1 and 2 have
// a label per level only up to level 4.
constexpr int32_t kcLAST_ABILITY_LEVEL = 4; // abilities above it do not answer
// A slot offered at level 4 or 5 is therefore already inert, while a bonus only becomes inert at
// FULL_LEVEL.
constexpr int32_t kcLAST_SLOT_LEVEL = 3;    // slots above it do not answer
// Offsets of the heading from the button's position; in fDraw the description is placed from these
// same offsets, lowered below the heading.
constexpr float kcTEXT_DX = 90.0f, kcTEXT_DY = -50.0f;
// fSetLevel divides a strip's width by this to size the button: a 500-pixel strip gives a
// 100-pixel-wide button.
constexpr int kcFRAMES = 5;          // the states of a button, side by side in its strip
// In fDraw the price's y is the button's y plus price_dy plus 1.2 times half the button's height,
// so an 80-pixel button puts it 48 pixels lower.
constexpr float kcPRICE_DROP = 1.2f; // the price below the button, in half button heights

// Called from every constructor, so the folders are registered before any icon or label of an item
// is loaded.
void fRegisterFolders()
{
    // A folder registered again with the same entries keeps its first registration.
    kcGAME->fAddPlainRepository(kcBUTTONS);
    kcGAME->fAddPlainRepository(kcLABELS);
}

std::string fInteger(int32_t value)
{
    return std::to_string(value);
}

bool fIsAbility(int32_t type)
{
    return type == STORE_ITEM::TYPE_ABILITY;
}

bool fIsSlot(int32_t type)
{
    return type == STORE_ITEM::TYPE_BONUS_SLOT || type == STORE_ITEM::TYPE_ABILITY_SLOT;
}

// The child `name` whose attribute equals the decimal number, compared as text.
pugi::xml_node fChildWith(const pugi::xml_node& parent, const char* name, const char* attribute,
                          int32_t value)
{
    // pugixml compares the attribute as exact text, so 3 matches "3" but not "03"; with no match,
    // or on an empty parent, the result is an empty node, which lets fFindElement chain two
    // lookups without checks.
    return parent.find_child_by_attribute(name, attribute, fInteger(value).c_str());
}

std::wstring fLookUp(const std::string& key)
{
    return LOCALISED_TEXTS::fLookUp(g_string_table, key);
}

void fDrawText(KEL::KC_FONT* font, float x, float y, const std::wstring& text)
{
    // Passing the text as the argument of "%ls" prints any '%' in it literally.
    font->fPrintWide(static_cast<int>(x), static_cast<int>(y), L"%ls", text.c_str());
}
} // namespace

// The steps depend on their order: id feeds fOfferedLevel, id and level choose the label and the
// catalogue element, the button must exist before fApplyInertness, and fSetPosition then also
// places the label, which fMakeLabel could not place while button was still null.
STORE_ITEM::STORE_ITEM(int32_t item_type, const PLAYER_PROFILE& profile, const pugi::xml_node& catalogue,
                       pugi::xml_node& found, int shape_type, float, float, float x, float y,
                       const char* id_text)
    : type(item_type)
{
    fRegisterFolders();
    // Parsed as decimal: a null or non-numeric text gives 0, and trailing characters are ignored,
    // so "12x" gives 12.
    id = id_text ? static_cast<int32_t>(std::strtol(id_text, nullptr, 10)) : 0;
    level = fOfferedLevel(type, id, profile);
    fMakeLabel();
    found = fFindElement(catalogue, type, id, level);
    button = new KEL::KC_SPRITE_BUTTON(fGetIcon(type, level), nullptr, shape_type, 0.0f, 0.0f);
    fApplyInertness();
    fSetPosition(x, y);
    // Every level is described, the full one too: its button is disabled,
    // but a screen may still show what the player has.
    fSetInfo(found.attribute("price").as_float(0.0f), found.attribute("title").as_string(""),
             found.attribute("text").as_string(""));
}

STORE_ITEM::~STORE_ITEM()
{
    delete button;
    fDropLabel();
}

// Takes the first profile entry with a matching id and offers its impr plus 1, so impr 2 gives
// level 3 and impr 4 gives FULL_LEVEL; slots ignore the id, so two bonus slots offer level 3.
// Nothing here caps the result.
int32_t STORE_ITEM::fOfferedLevel(int32_t item_type, int32_t item_id, const PLAYER_PROFILE& profile)
{
    switch (item_type)
    {
    case TYPE_BONUS:
        for (const PLAYER_BONUS& bonus : profile.bonuses)
            if (bonus.id == item_id)
                return bonus.impr + 1;
        return FIRST_LEVEL;
    case TYPE_ABILITY:
        for (const PLAYER_ABILITY& ability : profile.abilities)
            if (ability.id == item_id)
                return ability.impr + 1;
        return FIRST_LEVEL;
    case TYPE_BONUS_SLOT:
        return profile.bonus_slots + 1;
    case TYPE_ABILITY_SLOT:
        return profile.ability_slots + 1;
    default:
        return FIRST_LEVEL;
    }
}

// Bonuses and abilities find their entry by "id", then its "improve" child by "lvl"; slots find a
// "slot" whose "id" attribute is the level, ignoring item_id. Any missing step, or an unknown
// type, yields an empty node whose attributes read as the defaults the callers pass.
pugi::xml_node STORE_ITEM::fFindElement(const pugi::xml_node& catalogue, int32_t item_type, int32_t item_id,
                                        int32_t item_level)
{
    switch (item_type)
    {
    case TYPE_BONUS:
        return fChildWith(fChildWith(catalogue.child("bonuses"), "bonus", "id", item_id), "improve", "lvl",
                          item_level);
    case TYPE_ABILITY:
        return fChildWith(fChildWith(catalogue.child("abilities"), "ability", "id", item_id), "improve",
                          "lvl", item_level);
    case TYPE_BONUS_SLOT:
        return fChildWith(catalogue.child("slots4bonus"), "slot", "id", item_level);
    case TYPE_ABILITY_SLOT:
        return fChildWith(catalogue.child("slots4ability"), "slot", "id", item_level);
    default:
        return pugi::xml_node();
    }
}

// Id and level are joined as decimal text: bonus 2 at level 3 gives "bn23", a bonus slot at level
// 2 gives "bnslot2"; any type other than the first three takes the ability-slot key.
std::string STORE_ITEM::fDescriptionKey(int32_t item_type, int32_t item_id, int32_t item_level)
{
    switch (item_type)
    {
    case TYPE_BONUS:
        return "bn" + fInteger(item_id) + fInteger(item_level);
    case TYPE_BONUS_SLOT:
        return "bnslot" + fInteger(item_level);
    case TYPE_ABILITY:
        return "ab" + fInteger(item_id) + fInteger(item_level);
    default:
        return "abslot" + fInteger(item_level);
    }
}

// The name is kcBUTTONS, then a space, then the file name: a bonus at level 2 gives that prefix
// plus "Bonus_02.png"; each slot type has one picture for every level.
std::string STORE_ITEM::fIconName(int32_t item_type, int32_t item_level)
{
    const std::string folder = std::string(kcBUTTONS) + " ";
    // Levels 1 to 3 become "01" to "03"; every other level, 0 and 5 included, uses "04".
    const std::string step = item_level >= 1 && item_level <= 3 ? "0" + fInteger(item_level) : "04";
    switch (item_type)
    {
    case TYPE_BONUS:
        return folder + "Bonus_" + step + ".png";
    case TYPE_BONUS_SLOT:
        return folder + "Bonus_Slot.png";
    case TYPE_ABILITY:
        return folder + "Skill_" + step + ".png";
    default:
        return folder + "Skill_Slot.png";
    }
}

// Bonuses 1 to 4 have one label for all levels; abilities 1 and 2 have one per level up to 4, e.g.
// ability 2 at level 3 gives "Skill2_3.png"; abilities 3 and 4 have one each. Slots, other ids,
// and ability 1 or 2 at level 5 get an empty name and so no label.
std::string STORE_ITEM::fLabelName(int32_t item_type, int32_t item_id, int32_t item_level)
{
    const std::string folder = std::string(kcLABELS) + " ";
    if (item_type == TYPE_BONUS && item_id >= 1 && item_id <= 4)
        return folder + "Bonus1_" + fInteger(item_id) + ".png";
    if (!fIsAbility(item_type))
        return std::string();
    if ((item_id == 1 || item_id == 2) && item_level >= 1 && item_level <= kcLAST_ABILITY_LEVEL)
        return folder + "Skill" + fInteger(item_id) + "_" + fInteger(item_level) + ".png";
    if (item_id == 3 || item_id == 4)
        return folder + "Skill" + fInteger(item_id) + ".png";
    return std::string();
}

// Compares against the two end pictures under the same prefix fIconName builds, space included.
bool STORE_ITEM::fIsEndIcon(const std::string& icon_name)
{
    const std::string folder = std::string(kcBUTTONS) + " ";
    return icon_name == folder + "Bonus_end.png" || icon_name == folder + "Skill_End.png";
}

// With FULL_LEVEL at 5, an ability is inert only at 5, a slot from 4 on, and a bonus or any other
// type from 5 on.
bool STORE_ITEM::fIsInert(int32_t item_type, int32_t item_level)
{
    if (fIsAbility(item_type))
        return item_level > kcLAST_ABILITY_LEVEL;
    if (fIsSlot(item_type))
        return item_level > kcLAST_SLOT_LEVEL;
    return item_level >= FULL_LEVEL;
}

KEL::KC_TEXTURE* STORE_ITEM::fGetIcon(int32_t item_type, int32_t item_level)
{
    return kcGAME->fLoadImage(fIconName(item_type, item_level).c_str());
}

std::string STORE_ITEM::fCataloguePath()
{
    return KEL::KC_FILE_SYSTEM::fGetFileSystem()->m_resources_folder + CATALOGUE_FILE;
}

// The description key is built from the current type, id and level, so level must already be set;
// a null title key is looked up as an empty key.
void STORE_ITEM::fSetInfo(float new_price, const char* title_key, const char* catalogue_text)
{
    // The catalogue's own text is not shown: the description follows from the item itself.
    (void)catalogue_text;
    price = new_price;
    text = fLookUp(fDescriptionKey(type, id, level));
    title = fLookUp(title_key ? title_key : "");
}

void STORE_ITEM::fSetLevel(int32_t new_level)
{
    // Levels outside FIRST_LEVEL..FULL_LEVEL leave the item untouched.
    if (new_level < FIRST_LEVEL || new_level > FULL_LEVEL)
        return;
    level = new_level;
    const std::string icon = fIconName(type, level);
    // The new strip keeps the button's shape: one frame of it, showing the button's state.
    KEL::KC_TEXTURE* strip = kcGAME->fLoadImage(icon.c_str());
    button->fGetSprite()->fSetTexture(strip);
    // One frame is the strip's width over kcFRAMES, with the hot spot at the centre.
    button->fSetSize(strip->m_width / kcFRAMES, strip->m_height, KEL::KC_SPRITE::kCentre);
    button->fShowState();
    // Level 5 or an end picture clears the texts and sets the price to 0, so fDraw prints no
    // price.
    if (level == FULL_LEVEL || fIsEndIcon(icon))
    {
        // Fully improved: nothing is left to describe or to pay.
        text.clear();
        title.clear();
        price = 0.0f;
    }
    else
    {
        // The catalogue is read from its file again here rather than from the node the constructor
        // was given.
        pugi::xml_document catalogue;
        // A catalogue that is no regular file or past its bound reads as an empty one.
        KEL::KC_XML_PARSE::fParseFile(catalogue, fCataloguePath(), GAME_XML::MAX_DEPTH,
                                      FILE_BOUNDS::SETTINGS);
        const pugi::xml_node found = fFindElement(catalogue, type, id, level);
        fSetInfo(found.attribute("price").as_float(0.0f), found.attribute("title").as_string(""),
                 found.attribute("text").as_string(""));
    }
    // Only abilities 1 and 2 have labels that change with the level; the old label is dropped
    // first so its texture is released before the pointer is replaced, and the new one is placed
    // at the existing button.
    if (fIsAbility(type) && (id == 1 || id == 2))
    {
        fDropLabel();
        fMakeLabel();
    }
    // Runs after every level change, so moving back to a lower level also re-enables a button that
    // was disabled.
    fApplyInertness();
}

void STORE_ITEM::fSetPosition(float x, float y)
{
    button->fSetPosition(x, y);
    if (label)
        label->fSetXY(x, y);
}

bool STORE_ITEM::fIsDisabled() const
{
    // A null button reads as not disabled.
    return button && button->fGetState() == KEL::KC_SPRITE_BUTTON::STATE_DISABLED;
}

void STORE_ITEM::fDraw(KEL::KC_FONT* heading_font, KEL::KC_FONT* text_font, float price_dx, float price_dy)
{
    // At the full level nothing is drawn, not even the disabled button.
    if (level >= FULL_LEVEL)
        return;
    button->fDraw();
    const float bx = button->fGetPosition().x, by = button->fGetPosition().y;
    if (label)
        label->fDrawAt(bx, by, 0.0f, 1.0f, 1.0f);
    if (!heading_font || !text_font)
        return;
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    heading_font->fSetAlign(KEL::KC_FONT::ALIGN_TOP_LEFT);
    heading_font->fSetColor(KEL::KC_COLOR(consts->text));
    fDrawText(heading_font, bx + kcTEXT_DX, by + kcTEXT_DY, title);
    // The description starts under the heading, whatever alignment its font had before.
    text_font->fSetAlign(KEL::KC_FONT::ALIGN_TOP_LEFT);
    // The description's top is the heading's top plus (header space + heading lines) heading line
    // heights: a space of 0.5, two heading lines and 30-pixel lines start it 75 pixels lower.
    const float titleLines = static_cast<float>(heading_font->fCountWideLines(title.c_str()));
    fDrawText(text_font, bx + kcTEXT_DX,
              by + kcTEXT_DY +
                  (consts->trophies_store_header_text_space + titleLines) *
                      static_cast<float>(heading_font->fGetLineHeight()),
              text);
    // A zero price, as set for a full or end item, prints nothing; the price is cut to an int, so
    // 149.9 prints 149.
    if (price > 0.0f)
    {
        heading_font->fSetColor(KEL::KC_COLOR(consts->money));
        heading_font->fSetAlign(KEL::KC_FONT::ALIGN_CENTRE);
        heading_font->fPrintWide(
            static_cast<int>(bx + price_dx),
            static_cast<int>(by + price_dy + kcPRICE_DROP * static_cast<float>(button->fGetHeight()) / 2.0f),
            L"%d", static_cast<int>(price));
    }
}

// Assigns label without freeing an earlier one, so fSetLevel drops the old label first; an empty
// name leaves label unchanged.
void STORE_ITEM::fMakeLabel()
{
    const std::string name = fLabelName(type, id, level);
    if (name.empty())
        return;
    label = new KEL::KC_SPRITE(kcGAME->fLoadImage(name.c_str()), nullptr);
    if (button)
        label->fSetXY(button->fGetPosition().x, button->fGetPosition().y);
}

// Releases the label's texture through the game before deleting the sprite; with no label it does
// nothing, so a second call is harmless.
void STORE_ITEM::fDropLabel()
{
    if (!label)
        return;
    kcGAME->fReleaseImage(label->fGetTexture());
    delete label;
    label = nullptr;
}

// An inert item is disabled; otherwise the button is set to normal only if it was disabled, so a
// hover or press state is not overwritten.
void STORE_ITEM::fApplyInertness()
{
    if (fIsInert(type, level))
        button->fSetDisabled();
    else if (fIsDisabled())
        button->fSetNormal();
}
