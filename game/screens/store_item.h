#pragma once
// One entry of the store: an improvement of a bonus or an ability, or one
// more bonus or ability slot, shown as an icon button with a label picture,
// a heading, a description and a price. The item always offers the next
// level the player does not have yet (level 5 means fully improved: the
// item is disabled and no longer drawn). Prices and headings come from the
// store catalogue "store_settings.xml" in the Resources folder, the texts
// from the localised strings. No screen of the game shows a store yet.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

namespace KEL
{
class KC_FONT;
class KC_SPRITE;
class KC_SPRITE_BUTTON;
class KC_TEXTURE;
} // namespace KEL
class PLAYER_PROFILE;

class STORE_ITEM
{
  public:
    enum TYPE : int32_t
    {
        TYPE_BONUS = 0,
        TYPE_BONUS_SLOT = 1,
        TYPE_ABILITY = 2,
        TYPE_ABILITY_SLOT = 3,
    };
    static constexpr int32_t FIRST_LEVEL = 1;
    static constexpr int32_t FULL_LEVEL = 5; // nothing left to buy
    static constexpr const char* CATALOGUE_FILE = "store_settings.xml";

    KEL::KC_SPRITE_BUTTON* button = nullptr; // owned
    KEL::KC_SPRITE* label = nullptr;         // owned; null for slots
    float price = 0.0f;                      // of the offered level; 0 = nothing to buy
    int32_t type = TYPE_BONUS;
    int32_t id = 0; // BONUS_TYPE or ABILITY_TYPE; not used for slots
    int32_t level = FIRST_LEVEL;
    std::wstring text;  // the description
    std::wstring title; // the heading

    // The item of that type and id (decimal text) for the player, placed at
    // (x, y). `found` receives the catalogue element of the offered level
    // (empty when the catalogue has none). The two unused values are kept
    // for the callers' sake and change nothing.
    STORE_ITEM(int32_t item_type, const PLAYER_PROFILE& profile, const pugi::xml_node& catalogue,
               pugi::xml_node& found, int shape_type, float unused_a, float unused_b, float x, float y,
               const char* id_text);
    ~STORE_ITEM();
    STORE_ITEM(const STORE_ITEM&) = delete;
    STORE_ITEM& operator=(const STORE_ITEM&) = delete;

    // Moves the item on to another offered level (1..5; any other is ignored),
    // reading that level's catalogue element again.
    void fSetLevel(int32_t new_level);
    // Stores the price and looks up the heading (by its key) and the description (by the item).
    void fSetInfo(float new_price, const char* title_key, const char* catalogue_text);
    void fSetPosition(float x, float y);
    // Nothing above level 4. Fonts may be null: then only the pictures are drawn.
    void fDraw(KEL::KC_FONT* heading_font, KEL::KC_FONT* text_font, float price_dx, float price_dy);
    bool fIsDisabled() const;

    // The rules behind an item, without pictures.
    // The level the player does not have yet: improvement + 1, slots + 1; 1 for an entry the profile lacks.
    static int32_t fOfferedLevel(int32_t item_type, int32_t item_id, const PLAYER_PROFILE& profile);
    // The catalogue element of that level; an empty node when there is none.
    static pugi::xml_node fFindElement(const pugi::xml_node& catalogue, int32_t item_type, int32_t item_id,
                                       int32_t item_level);
    // The strings.xml key of the description: "bn"/"ab" + id + level, "bnslot"/"abslot" + level.
    static std::string fDescriptionKey(int32_t item_type, int32_t item_id, int32_t item_level);
    static std::string fIconName(int32_t item_type, int32_t item_level);
    // Empty when the item has no label at that level.
    static std::string fLabelName(int32_t item_type, int32_t item_id, int32_t item_level);
    static bool fIsEndIcon(const std::string& icon_name);
    // An item whose button does not answer: abilities above level 4, slots above level 3.
    static bool fIsInert(int32_t item_type, int32_t item_level);
    static KEL::KC_TEXTURE* fGetIcon(int32_t item_type, int32_t item_level);
    // The catalogue's path in the Resources folder.
    static std::string fCataloguePath();

  private:
    void fMakeLabel();
    void fDropLabel();
    void fApplyInertness();
};
