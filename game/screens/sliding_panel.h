#pragma once
// A panel that slides in from above the screen and back up over the shared
// slide (the level start and end panels, the options panel, the credits, the
// help): its sheet, whose y is the panel's y, and the parts that move with it.
// The panel holds the owner's slots of its parts, not the parts: a part the
// owner makes again later still moves with the panel, and a part not made
// (a null slot) is passed over. Each frame of a panel's update begins with
// fStep: while the slide runs every part moves by the slide's step; a panel
// that has slid above the screen is closed; otherwise it is open and reads its
// Ok button and keys (fConfirmed). What a panel does in each phase stays the
// panel's own.
#include <functional>
#include <memory>
#include <vector>

#include "game/screens/screen_helpers.h"

class TWEEN_VALUE;

class SLIDING_PANEL
{
  public:
    enum PHASE
    {
        SLIDING, // the slide ran this frame and the parts moved with it
        CLOSED,  // the sheet is above the screen (or there is none)
        OPEN,    // the sheet stands on the screen and the slide is still
    };
    // Moves a part that is not a sprite, a button or a toggle down by dy.
    using MOVER = std::function<void(float dy)>;

    // Forgets the parts and takes the sheet's slot (a raw or an owning pointer) as the first part.
    void fHold(KEL::KC_SPRITE* const& sheet) { fHoldSheet(sheet); }
    void fHold(const std::unique_ptr<KEL::KC_SPRITE>& sheet) { fHoldSheet(sheet); }
    void fHold(KEL::KC_SPRITE*&& temporary) = delete;
    // A sprite's, button's or toggle's slot (a raw or an owning pointer). The
    // slot is kept, so it must be the owner's member, never a temporary.
    template <typename PART> void fAdd(PART* const& slot) { fAddSlot(slot); }
    template <typename PART> void fAdd(const std::unique_ptr<PART>& slot) { fAddSlot(slot); }
    template <typename PART> void fAdd(PART*&& temporary) = delete;
    void fAdd(MOVER mover);

    // The sheet now; null while it is not made.
    KEL::KC_SPRITE* fSheet() const { return m_sheet ? m_sheet() : nullptr; }
    // Every part down by dy, in the order they were added (the sheet first).
    void fMoveBy(float dy) const;
    // One frame of the slide: advances it by the frame time and moves the parts
    // to its value while it runs; else tells whether the panel is closed or open.
    PHASE fStep(TWEEN_VALUE& slide) const;
    // The Ok button clicked in this update (it is updated first), or Enter or Escape released.
    static bool fConfirmed(KEL::KC_SPRITE_BUTTON* ok);

  private:
    template <typename SLOT> void fHoldSheet(const SLOT& sheet)
    {
        m_parts.clear();
        m_sheet = [&sheet]() -> KEL::KC_SPRITE* { return fPart(sheet); };
        fAddSlot(sheet);
    }
    template <typename SLOT> void fAddSlot(const SLOT& slot)
    {
        m_parts.push_back([&slot](float dy) { SCREEN_HELPERS::fMoveY(fPart(slot), dy); });
    }
    template <typename PART> static PART* fPart(PART* part) { return part; }
    template <typename PART> static PART* fPart(const std::unique_ptr<PART>& part) { return part.get(); }

    std::function<KEL::KC_SPRITE*()> m_sheet;
    std::vector<MOVER> m_parts;
};
