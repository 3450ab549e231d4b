#include "game/data/music_player.h"

#include <algorithm>
#include <cstdlib>

int MUSIC_PLAYER::fShuffle(std::vector<int>& played, int current)
{
    const int pool = std::min<int>(int(played.size()), SHUFFLED_TRACKS);
    if (pool == 0)
        return -1;
    auto candidates = [&]() {
        std::vector<int> free_tracks;
        for (int index = 0; index < pool; ++index)
            if (!played[index] && index != current)
                free_tracks.push_back(index);
        return free_tracks;
    };
    std::vector<int> free_tracks = candidates();
    if (free_tracks.empty())
    {
        std::fill(played.begin(), played.begin() + pool, 0);
        free_tracks = candidates();
    }
    // A single track can only follow itself.
    int chosen = free_tracks.empty() ? 0 : free_tracks[size_t(std::rand()) % free_tracks.size()];
    played[chosen] = 1;
    return chosen;
}
