// The trophy checks that run after game events, and the popup that announces
// a new trophy: an information box with the trophy's card. The trophy enters
// the profile, and the players file, only when the player confirms the popup
// (the manager's update does that on the box's Ok).
#include "game/screens/vavadid_game_manager.h"

#include "engine/render/kc_font.h"
#include "engine/render/kc_sprite.h"
#include "engine/service/kc_game.h"
#include "game/data/game_globals.h"
#include "game/data/player_profile.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/screen_helpers.h"

namespace
{
// The card stands left of and below the box's centre, its texts to the right of the picture.
constexpr float kcCARD_DX = -100.0f;
constexpr float kcCARD_DY = 100.0f;
constexpr int kcPOPUP_MARGIN = 24;    // between the card's texts and the box's right edge
constexpr int kcPOPUP_TEXT_FLOOR = 5; // the texts end above the Ok button, level with the card's foot
} // namespace

TROPHY_RULES::TROPHY_FACTS VAVADID_GAME_MANAGER::fTrophyFacts() const
{
    TROPHY_RULES::TROPHY_FACTS facts;
    if (m_profile)
        facts = TROPHY_RULES::fFromProfile(*m_profile);
    // During the shelf's count-up a rank is reached when the drawn experience reaches it, with the pack it
    // opens.
    facts.experience = fShelfExperience();
    facts.rank_experience = m_trophy_rank_xp;
    facts.multiplier = m_board ? m_board->fGetMultiplier() : 0;
    // The board plays the level the player chose: its pack and level are these.
    facts.finished_pack = facts.current_pack = m_pack;
    facts.finished_level = facts.current_level = m_level;
    return facts;
}

bool VAVADID_GAME_MANAGER::fCheckTrophy(int32_t step_result)
{
    ++m_trophy_checks;
    m_last_trophy_check = step_result;
    // A popup not yet confirmed keeps its trophy: a second one waits for a later event.
    if (!m_profile || (m_trophy_box && m_trophy_box->fIsVisible()))
        return false;
    const int32_t id = TROPHY_RULES::fFirstAward(step_result, fTrophyFacts());
    if (id == TROPHY_NONE)
        return false;
    fShowTrophy(id);
    return true;
}

void VAVADID_GAME_MANAGER::fShowTrophy(int32_t trophy_id)
{
    SCREEN_HELPERS::fPlay("trophie.ogg");
    if (!m_trophy_box)
        m_trophy_box = std::make_unique<STORE_MESSAGE_BOX>();
    m_trophy_box->fShowInfo(STORE_MESSAGE_BOX::QUESTION_TROPHY, std::wstring(),
                            static_cast<float>(fWidth() / 2), static_cast<float>(fHeight() / 2));
    const pugi::xml_document* trophies = kcGAME->fLoadXmlDoc(TROPHY_CARD::TROPHIES_FILE);
    // The card makes textures: the popup starts only from the update, never inside a frame.
    m_trophy_card = std::make_unique<TROPHY_CARD>(trophy_id, trophies);
    m_trophy_card_id = m_trophy_card->fGetId();
    const float boxHalf = m_trophy_box->m_background ? m_trophy_box->m_background->fGetWidth() / 2.0f : 0.0f;
    m_trophy_card->fSetTextWidth(static_cast<int>(boxHalf - kcCARD_DX) - TROPHY_CARD::TEXT_DX -
                                 kcPOPUP_MARGIN);
    m_trophy_card->fSetTextFloor(kcPOPUP_TEXT_FLOOR);
}

double VAVADID_GAME_MANAGER::fTrophyProgress(int32_t trophy_id) const
{
    return TROPHY_RULES::fProgress(trophy_id, fTrophyFacts());
}

void VAVADID_GAME_MANAGER::fDrawTrophyPopupCard()
{
    if (!m_trophy_box || !m_trophy_box->m_info || !m_trophy_card || !m_font_bold || !m_font_regular)
        return;
    m_trophy_card->fSetPosition(m_trophy_box->fGetX() + kcCARD_DX, m_trophy_box->fGetY() + kcCARD_DY);
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    // The box's paper is light: the card's texts are dark, like every text on it.
    m_font_bold->fSetColor(KEL::KC_COLOR(consts->help));
    m_font_regular->fSetColor(KEL::KC_COLOR(consts->help));
    m_trophy_card->fDraw(m_font_bold.get(), m_font_regular.get());
}
