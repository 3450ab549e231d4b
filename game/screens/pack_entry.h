#pragma once
// One pack on the packs screen: its button and picture (owned), its name and
// the rank it needs, as the players file and the localised texts give them,
// the average of its stars and the two flashes of its opening.
#include <cstdint>
#include <memory>
#include <string>

namespace KEL
{
class KC_SPRITE;
class KC_SPRITE_BUTTON;
} // namespace KEL

class PACK_ENTRY
{
  public:
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> button;
    std::unique_ptr<KEL::KC_SPRITE> picture;
    std::wstring name;
    std::wstring rank_title;
    int32_t rank_xp = 0;
    int32_t price = 0;
    int32_t stars = 0;
    bool lock_flash = false;
    bool button_flash = false;

    PACK_ENTRY() = default;
    ~PACK_ENTRY();
    PACK_ENTRY(const PACK_ENTRY&) = delete;
    PACK_ENTRY& operator=(const PACK_ENTRY&) = delete;

    bool fIsLocked() const;
};
