#pragma once
// What the manager needs of the board of a level: its per-frame effects, its
// step with the step's results, the fly-in and fly-out, the level loading and
// the few side-panel controls that the screens touch. The game's board
// implements it; tests put a scripted board in its place.
#include <cstdint>
#include <string>
#include <vector>

#include "game/board/face_code.h"
#include "game/board/field_step_result.h"

class PLAYING_BOARD
{
  public:
    // Results of fStep: the board's own list.
    using STEP_RESULT = FIELD_STEP_RESULT;
    using enum FIELD_STEP::RESULT;
    static constexpr int32_t SHUFFLE_BONUS = 2;

    // Where a tile lies: its board position and layer.
    struct TILE_PLACE
    {
        float x = 0.0f;
        float y = 0.0f;
        int32_t layer = 0;
    };
    // The tile set's metrics that frames around tiles are sized and placed by.
    struct TILE_METRICS
    {
        float size_x = 0.0f;
        float size_y = 0.0f;
        float layer_offset_x = 0.0f;
        float layer_offset_y = 0.0f;
    };

    virtual ~PLAYING_BOARD() = default;

    // One frame of the board's play: input, timer, tiles; answers a STEP_RESULT.
    virtual int32_t fStep() = 0;
    virtual void fUpdateShowSpecial() = 0;
    virtual void fUpdateFlyIn() = 0;
    // True when no fly-out is running (any more).
    virtual bool fUpdateFlyOut() = 0;
    virtual void fStartFlyOut() = 0;
    virtual void fStartFlyIn() = 0;
    virtual void fSweepRemainingTiles() = 0;
    virtual bool fHasHintPair() const = 0;
    // The two tiles of the hint pair; false when there is none.
    virtual bool fGetHintPair(TILE_PLACE& first, TILE_PLACE& second) const = 0;
    virtual TILE_METRICS fGetTileMetrics() const = 0;
    virtual void fResetHint() = 0;
    virtual void fUseBonus(int32_t bonus_type) = 0;
    virtual void fDisableBonusButton() = 0;
    virtual void fSetAvailablePairs(int32_t count) = 0;
    virtual void fUpdateFreeTiles() = 0;
    virtual int32_t fCountAvailablePairs() = 0;
    // Loads a level file of "XML/levels", deals and starts it; false when it cannot be read.
    virtual bool fLoadAndStartLevel(const std::string& level_file) = 0;
    virtual void fLoadTileSet(const std::string& tileset) = 0;
    virtual void fShowPauseMenu(bool show) = 0;
    virtual float fGetAutoHintInterval() const = 0;
    virtual float fGetPanelSlideOffset() const = 0;
    virtual int32_t fGetScore() const = 0;
    virtual void fSetScore(int32_t score) = 0;
    virtual void fDraw(bool pause_menu_allowed) = 0;
    virtual void fDrawPanel() = 0;

    // What the level start and end panels read and set. The defaults suit a
    // board without extra tasks and without a side panel that slides.
    struct EXTRA_TASK
    {
        int32_t type = 0;  // 1 time, 2 moves, 3 money
        int32_t value = 0; // 0: no such task; a time in seconds
    };
    virtual EXTRA_TASK fGetTask(int index) const { return EXTRA_TASK(); } // index 0 or 1
    virtual int32_t fGetSpecialCount() const { return 0; }
    virtual int32_t fGetPairsRemoved() const { return 0; }
    virtual float fGetLevelTime() const { return 0.0f; } // seconds
    virtual bool fIsFlying() const { return false; }     // the tiles' fly-in or fly-out runs
    virtual int32_t fGetMultiplier() const { return 1; } // the side panel's score multiplier
    // The side panel's top band to y, its corner items to the slide offset.
    virtual void fSetPanelSlide(float top_band_y, float slide_offset) {}
    virtual void fUpdatePanelEffects(float dt) {}
    virtual void fPlaceSlots(float ability_x, float bonus_x, float y) {}
    // Play begins: both score factors 1, the hint delay, the shading of blocked tiles when asked.
    virtual void fPrepareToPlay(bool shading, float hint_delay) {}

    // What the tutorial reads and sets. The defaults suit a board without
    // tiles and without a side panel: the tutorial then shows its texts only.
    struct TUTORIAL_TILE
    {
        TILE_PLACE place;
        int32_t face = FACE_CODE::NONE;
        bool bonus = false;
        bool special = false;
        bool selectable = false; // free and not being removed
    };
    // Every tile still on the board, in the board's own order.
    virtual std::vector<TUTORIAL_TILE> fGetTutorialTiles() const { return {}; }
    // Two tiles make a pair: not the same slot, and the same face, or both flowers, or both seasons.
    virtual bool fTilesMatch(const TUTORIAL_TILE& a, const TUTORIAL_TILE& b) const
    {
        const bool sameSlot =
            a.place.x == b.place.x && a.place.y == b.place.y && a.place.layer == b.place.layer;
        if (sameSlot)
            return false;
        return a.face == b.face || (FACE_CODE::fIsFlower(a.face) && FACE_CODE::fIsFlower(b.face)) ||
               (FACE_CODE::fIsSeason(a.face) && FACE_CODE::fIsSeason(b.face));
    }
    // Clears the free flag of every tile but the two at these indexes of
    // fGetTutorialTiles (-1 keeps none), so that no other tile can be hovered
    // or selected until the board recomputes its free flags (fUpdateFreeTiles).
    virtual void fLockTilesExcept(int32_t keep_first, int32_t keep_second) {}
    // The side panel's bonus slot shows its bonus ready (SLOT_BUTTON::fSetReady)
    // and the board takes its bonus-ready flag from the profile again.
    virtual void fSetBonusSlotReady() {}
    // Holds the multiplier at the threshold of its next step: the progress
    // becomes multi_incr_ap times the side panel's current multiplier.
    virtual void fHoldMultiplierAtThreshold() {}
    // Where the side panel's multiplier bar stands on the screen; false without one.
    virtual bool fGetMultiplierBarPosition(float& x, float& y) const { return false; }
};
