#pragma once
// The player-name box of the title and change-player screens: the message
// box with a one-line name entry inside it, and a hint line under the entry
// (the name is taken). In name-entry mode it draws the entry instead of its text.
#include <string>
#include <vector>

#include "game/screens/store_message_box.h"
#include "game/screens/vavadid_game_manager.h"

namespace KEL
{
class KC_GUI_LINEBOX;
}

class VAVADID_GAME_MANAGER::SELECT_PLAYER_MSG_BOX : public STORE_MESSAGE_BOX
{
  public:
    bool m_name_entry = false; // the box asks for a player name
    bool m_show_hint = false;  // draw the hint under the entry
    KEL::KC_GUI_LINEBOX* m_name_box = nullptr;

    SELECT_PLAYER_MSG_BOX();
    ~SELECT_PLAYER_MSG_BOX() override;

    void fSetPosition(float x, float y) override;
    // Draws the box with its entry or its text, and the hint when asked; names are drawn literally.
    void fDraw(KEL::KC_FONT* font, const std::wstring& hint) const;
    // The entry's input passes: update, press, release, hover.
    void fUpdateLineBox();
    // Focus and enable the entry.
    void fFocusLineBox();
    // The name prompt's Ok: the entry's name, trimmed, when it passes the name
    // rules against the names already in the file; else an empty name. A name
    // that is refused (not merely empty) sounds the error, shows the hint when
    // another player has it, and keeps the entry focused for a correction.
    std::wstring fAcceptedName(const std::vector<std::wstring>& existing);
};
