#pragma once
// The background music: a list of streamed tracks played one after another in
// a shuffled order. Only the first four tracks of the list take part in the
// shuffle; no track follows itself (unless it is the only one), and every
// track of the shuffle plays once before the order starts again.
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace KEL
{
class KC_SOUND;
}

class MUSIC_PLAYER
{
  public:
    static constexpr int SHUFFLED_TRACKS = 4;
    static constexpr int TRACK_BUFFERS = 4;
    static constexpr const char* AUDIO_REPOSITORY = "data/audio";
    static constexpr const char* AUDIO_PASSWORD = "vopps271-qzxxnbb8222qQTYUptkwqQWERm618";

    std::vector<KEL::KC_SOUND*> m_tracks;
    std::vector<int> m_played;
    KEL::KC_SOUND* m_current_sound = nullptr;
    int m_current_index = 0;
    bool m_playing = false;

    // Reads the track list (null: "track01.ogg" to "track04.ogg") and starts
    // the first track silently.
    explicit MUSIC_PLAYER(const char* music_list);

    void fAddTrack(const char* file_name, int buffer_count, bool streamed);
    void fPlayTrack(int index);
    void fPlayNext();
    // Moves on to the next track when the current one has ended.
    void fUpdate();
    void fSetVolume(float volume);
    void fStop();
    void fTogglePause();

    // The shuffle step over the played flags (one per track): picks a track
    // among the first four that has not been played since the last reset and
    // is not the current one, clearing the flags first when there is none,
    // and marks it played. -1 without tracks. The choice comes from the C
    // library's rand, which is never seeded, so every run plays the same order.
    static int fShuffle(std::vector<int>& played, int current);
    // The track files of a music list: `file` of MUSIC's `first_track` and of
    // every element after it, in document order; elements without a file are
    // left out, and the list is told of by its name (when given) as a
    // resource that cannot be used. Empty for a null document.
    static std::vector<std::string> fReadTrackNames(const pugi::xml_document* list,
                                                    const char* list_name = nullptr);

  private:
    KEL::KC_SOUND* fTrack(int index) const;
};
