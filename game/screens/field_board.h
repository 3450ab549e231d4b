#pragma once
// The game's board for the screens: a GAME_FIELD and its side panel behind
// the hooks the manager, the level panels and the tutorial call. It is made
// at the first level start with the current player's tile set and profile
// and lives until the player leaves the level.
#include <memory>

#include "game/board/game_field.h"
#include "game/screens/playing_board.h"

class PLAYER_PROFILE;

class FIELD_BOARD : public PLAYING_BOARD
{
  public:
    // Reads the player, the fonts and the pictures it needs from the manager.
    FIELD_BOARD();
    FIELD_BOARD(const std::string& tile_set, PLAYER_PROFILE* profile, KEL::KC_SPRITE* overlay_source);

    int32_t fStep() override;
    void fUpdateShowSpecial() override;
    void fUpdateFlyIn() override;
    bool fUpdateFlyOut() override;
    void fStartFlyOut() override;
    void fStartFlyIn() override;
    void fSweepRemainingTiles() override;
    bool fHasHintPair() const override;
    bool fGetHintPair(TILE_PLACE& first, TILE_PLACE& second) const override;
    TILE_METRICS fGetTileMetrics() const override;
    void fResetHint() override;
    void fUseBonus(int32_t bonus_type) override;
    void fDisableBonusButton() override;
    void fSetAvailablePairs(int32_t count) override;
    void fUpdateFreeTiles() override;
    int32_t fCountAvailablePairs() override;
    bool fLoadAndStartLevel(const std::string& level_file) override;
    void fLoadTileSet(const std::string& tileset) override;
    void fShowPauseMenu(bool show) override;
    float fGetAutoHintInterval() const override;
    float fGetPanelSlideOffset() const override;
    int32_t fGetScore() const override;
    void fSetScore(int32_t score) override;
    void fDraw(bool pause_menu_allowed) override;
    void fDrawPanel() override;

    EXTRA_TASK fGetTask(int index) const override;
    int32_t fGetSpecialCount() const override;
    int32_t fGetPairsRemoved() const override;
    float fGetLevelTime() const override;
    bool fIsFlying() const override;
    void fSetPanelSlide(float top_band_y, float slide_offset) override;
    void fUpdatePanelEffects(float dt) override;
    void fPlaceSlots(float ability_x, float bonus_x, float y) override;
    void fPrepareToPlay(bool shading, float hint_delay) override;

    int32_t fGetMultiplier() const override;
    std::vector<TUTORIAL_TILE> fGetTutorialTiles() const override;
    bool fTilesMatch(const TUTORIAL_TILE& a, const TUTORIAL_TILE& b) const override;
    void fLockTilesExcept(int32_t keep_first, int32_t keep_second) override;
    void fSetBonusSlotReady() override;
    void fHoldMultiplierAtThreshold() override;
    bool fGetMultiplierBarPosition(float& x, float& y) const override;

    // The board itself, for the tutorial and for tests.
    GAME_FIELD& fGetField() { return *m_field; }

  private:
    static TILE_PLACE fPlaceOf(const VAVADID_CHIP& tile);

    std::unique_ptr<GAME_FIELD> m_field;
};
