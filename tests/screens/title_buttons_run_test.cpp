// The title's Players button as a player sees it: the label the game centres
// on the button stands clear of the button's icon, in either language.
#include "engine/resources/kc_string_table.h"
#include "engine/service/kc_game.h"
#include "game/screens/localised_texts.h"
#include "screen_run_fixture.h"

namespace
{
constexpr int kcMIN_GAP = 8; // pixels of the button's face between the icon and the label

struct RUN
{
    int first = 0, last = 0;
};

// The runs of columns of the strip in which some pixel is light (the icon's and the label's ink on the
// green face), left to right.
std::vector<RUN> fLightColumns(const std::vector<uint32_t>& pixels, int width, int left, int right, int top,
                               int bottom)
{
    std::vector<RUN> runs;
    bool inRun = false;
    for (int x = left; x <= right; ++x)
    {
        bool light = false;
        for (int y = top; y <= bottom && !light; ++y)
        {
            const uint32_t p =
                pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            light = ((p >> 16) & 0xFF) > 190 && ((p >> 8) & 0xFF) > 190 && (p & 0xFF) > 170;
        }
        if (light && !inRun)
            runs.push_back({x, x});
        if (light)
            runs.back().last = x;
        inRun = light;
    }
    return runs;
}

class TitleButtonsRun : public SCREEN_RUN
{
};

TEST_F(TitleButtonsRun, ThePlayersLabelStandsClearOfTheButtonsIcon)
{
    KEL::KC_STRING_TABLE russian;
    ASSERT_GT(russian.fLoad(kcGAME->fLoadXmlDoc("strings.xml"), 1, 3), 0);
    const struct
    {
        const char* shot;
        std::wstring label;
    } cases[] = {
        {"players_button", m_manager->m_strings.m_texts[LOCALISED_TEXTS::TEXT_PLAYERS]},
        {"players_button_russian", LOCALISED_TEXTS::fLookUp(&russian, "players")},
    };
    m_run.fRunTicks(kcTITLE_SLIDE_TICKS);
    const KEL::KC_SPRITE_BUTTON* button = m_manager->m_players_button.get();
    const int x = static_cast<int>(button->fGetPosition().x);
    const int y = static_cast<int>(button->fGetPosition().y);
    for (const auto& c : cases)
    {
        ASSERT_FALSE(c.label.empty());
        m_manager->m_strings.m_texts[LOCALISED_TEXTS::TEXT_PLAYERS] = c.label;
        m_run.fScreenshotAt(m_run.fTick(), c.shot);
        m_run.fRunTicks(1);
        const std::vector<uint32_t>* shot = m_run.fScreenshot(c.shot);
        ASSERT_NE(shot, nullptr);
        // Inside the button's border, across its height.
        const std::vector<RUN> runs =
            fLightColumns(*shot, m_manager->fWidth(), x - 98, x + 98, y - 28, y + 28);
        ASSERT_GE(runs.size(), 2u) << c.shot << ": the icon and the label";
        EXPECT_GE(runs[1].first - runs[0].last - 1, kcMIN_GAP)
            << c.shot << ": icon to column " << runs[0].last << ", label from column " << runs[1].first;
        EXPECT_LT(runs[0].last, x - 40) << c.shot << ": the first run is the icon, on the left";
    }
}
} // namespace
