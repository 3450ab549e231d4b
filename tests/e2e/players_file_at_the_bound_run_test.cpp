// A players file the game accepted at its read bound, played through the
// game's own saves: the save at a level's start keeps its size, the one at
// its end would grow it past the bound and keeps the old file whole instead,
// the player is told once, and the next start finds every player.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/render/kc_sprite_button.h"
#include "game/data/player_profile.h"
#include "game/data/players_file.h"
#include "harness/game_run.h"
#include "support/test_support.h"

namespace
{
namespace fs = std::filesystem;

// The six players' file with Bob's name padded with "x" until the file holds
// exactly as many bytes as the start reads (the outside run's file).
std::string fSixPlayersAtTheBound()
{
    std::string xml = TEST_SUPPORT::fReadFile(std::string(VAVADID_TEST_SOURCE_DIR) +
                                              "/tests/screens/player_names/six_players.xml");
    const std::string bob = "<player name=\"Bob";
    const size_t at = xml.find(bob);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos && xml.size() < PLAYERS_FILE::LARGEST_FILE)
        xml.insert(at + bob.size(), PLAYERS_FILE::LARGEST_FILE - xml.size(), 'x');
    return xml;
}

std::vector<std::string> fEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The players the start's read of the file finds; 0 when it would not take the file.
size_t fPlayersTheNextStartFinds(const std::string& folder)
{
    pugi::xml_document next;
    if (PLAYERS_FILE::fLoad(folder + "/player.xml", next) != PLAYERS_FILE::LOAD_OK)
        return 0;
    size_t players = 0;
    for (pugi::xml_node player = next.child("player"); player; player = player.next_sibling("player"))
        ++players;
    return players;
}

size_t fSaysCannotBeSaved(const std::vector<std::string>& boxes)
{
    return size_t(std::count_if(boxes.begin(), boxes.end(),
                                [](const std::string& text) {
                                    return text.find("The players file cannot be saved") != std::string::npos;
                                }));
}

TEST(PlayersFileAtTheBoundRun, ALevelPlayedOnAFileAtTheBoundKeepsItWholeAndEveryPlayerForTheNextStart)
{
    const std::string home = TEST_SUPPORT::fMakeTempFolder("players_at_the_bound_home");
    const std::string folder = home + "/Documents/Vavadid/Vavadid Mahjong";
    fs::create_directories(folder);
    const std::string xml = fSixPlayersAtTheBound();
    ASSERT_EQ(xml.size(), PLAYERS_FILE::LARGEST_FILE);
    std::ofstream(folder + "/player.xml", std::ios::binary) << xml;

    GAME_RUN run(GAME_RUN::NOT_STARTED{});
    run.fStart(GAME_RUN::OPTIONS::fAtHome(home));
    ASSERT_GAME_STARTED(run);
    ASSERT_TRUE(run.fRunUntilLoaded());
    ASSERT_EQ(run.fPlayersFile(), folder + "/player.xml");
    ASSERT_EQ(run.fProfile()->name, L"Ann") << "the file is read at the start";
    EXPECT_EQ(fSaysCannotBeSaved(run.fMessageBoxTexts()), 0u);

    // Ann has seen the start comics: Play leads to the packs, then to the first level's start panel.
    run.fRunTicks(40);
    run.fClickButton(run.fTick(), run.fManager()->m_play_button.get());
    ASSERT_TRUE(run.fRunUntilState(SCREEN_PACKS, 100));
    run.fRunTicks(30);
    run.fClickButton(run.fTick(), run.fManager()->m_pack_buttons[0]);
    ASSERT_TRUE(run.fRunUntilState(SCREEN_LEVELS, 60));
    run.fRunTicks(45);
    ASSERT_NE(run.fManager()->m_level_buttons[0].get(), nullptr);
    run.fClickButton(run.fTick(), run.fManager()->m_level_buttons[0].get());
    ASSERT_TRUE(run.fRunUntilState(SCREEN_LEVEL_START, 60));
    run.fRunTicks(80);
    // The level's start saves the player as read: the file keeps its size, within the bound.
    run.fPressKey(run.fTick(), GAME_RUN::KEY_RETURN);
    ASSERT_TRUE(run.fRunUntilState(SCREEN_PLAYING, 100));
    EXPECT_LE(fs::file_size(folder + "/player.xml"), PLAYERS_FILE::LARGEST_FILE);
    EXPECT_EQ(fPlayersTheNextStartFinds(folder), 6u);
    const std::string before = TEST_SUPPORT::fReadFile(folder + "/player.xml");

    // The level won (the board's stand-in empties at Enter): its end panel's OK saves the level's stars,
    // which the file has no room for.
    run.fPressKey(run.fTick(), GAME_RUN::KEY_RETURN);
    run.fRunTicks(3);
    ASSERT_EQ(run.fState(), SCREEN_LEVEL_END);
    run.fRunTicks(40);
    run.fPressKey(run.fTick(), GAME_RUN::KEY_RETURN);
    ASSERT_TRUE(run.fRunUntilState(SCREEN_LEVELS, 200));
    EXPECT_EQ(run.fProfile()->levels[0][0], 1) << "the game plays on with the level won";
    EXPECT_EQ(fSaysCannotBeSaved(run.fMessageBoxTexts()), 1u);
    EXPECT_TRUE(TEST_SUPPORT::fReadFile(folder + "/player.xml") == before) << "the old file is kept whole";

    // Every later save is refused as well, and not said again.
    run.fProfile()->money += 1;
    EXPECT_EQ(run.fProfile()->fSavePlayer(), -1);
    EXPECT_EQ(fSaysCannotBeSaved(run.fMessageBoxTexts()), 1u) << "told once a session";

    // The next start reads the file as this one did: all six players, nothing kept aside.
    const std::vector<std::string> boxes = run.fMessageBoxTexts();
    EXPECT_EQ(fPlayersTheNextStartFinds(folder), 6u);
    EXPECT_EQ(PLAYER_PROFILE(folder + "/player.xml", L"").name, L"Ann");
    EXPECT_EQ(run.fMessageBoxTexts(), boxes) << "nothing more to say at the next start";
    EXPECT_EQ(fEntries(folder), std::vector<std::string>{"player.xml"});
}
} // namespace
