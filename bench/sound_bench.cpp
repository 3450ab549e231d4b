// CPU use of the sound thread while four music streams play (stereo, 44.1 kHz,
// four buffers of 10024 bytes each, as the game's music player makes them).
// The streams play through OpenAL Soft's null output, which mixes in real time.
// The thread's own CPU time comes from the kernel's per-thread accounting.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_input.h"
#include "engine/core/kc_lock.h"
#include "engine/core/kc_random.h"
#include "engine/render/kc_render_device.h"
#include "engine/service/kc_game.h"
#include "engine/sound/kc_sound.h"
#include "engine/sound/kc_sound_device.h"
#include "tests/support/tone_encoder.h"

using namespace KEL;
using CLOCK = std::chrono::steady_clock;

namespace
{
// Plays four generated stereo tones as streaming sounds inside the game's own update loop and
// reports the CPU time the sound thread used over about six seconds. main opens the sound device,
// creates the sounds and records the process's threads before fRun. fOnUpdate, called by the loop
// through kcON_UPDATE, finds the new thread, starts playback and reads the thread's CPU counter on
// the first update. Once six seconds have passed, it reads the counter again and stops the game.
// gRun carries this state between main and the callback.
constexpr int kcSTREAMS = 4;
constexpr double kcMEASURED_SECONDS = 6.0;

std::set<std::string> fThreadIds()
{
    std::set<std::string> ids;
    if (DIR* folder = opendir("/proc/self/task"))
    {
        while (dirent* entry = readdir(folder))
            if (entry->d_name[0] != '.')
                ids.insert(entry->d_name);
        closedir(folder);
    }
    return ids;
}

// Nanoseconds the thread has spent on a CPU.
long long fThreadCpuNs(const std::string& id)
{
    // The first field of schedstat is the thread's time on a CPU in nanoseconds. If the file
    // cannot be read, ns stays at -1, which main treats as a failed measurement.
    std::ifstream file("/proc/self/task/" + id + "/schedstat");
    long long ns = -1;
    file >> ns;
    return ns;
}

struct RUN
{
    KC_GAME* m_game = nullptr;
    std::vector<KC_SOUND*> m_sounds;
    std::set<std::string> m_threads_before;
    std::string m_sound_thread;
    long long m_cpu_start = 0;
    long long m_cpu_end = 0;
    CLOCK::time_point m_start;
    double m_wall = 0.0;
    int m_updates = 0;
    int m_stopped_early = 0;
} gRun;

void fOnUpdate(intptr_t)
{
    // Because of the post-increment, only the very first update takes this branch.
    if (gRun.m_updates++ == 0)
    {
        // The sound thread is the one thread that appeared when the loop started.
        for (const std::string& id : fThreadIds())
            if (!gRun.m_threads_before.count(id))
                gRun.m_sound_thread = id;
        for (KC_SOUND* sound : gRun.m_sounds)
            sound->fPlay();
        gRun.m_start = CLOCK::now();
        gRun.m_cpu_start = fThreadCpuNs(gRun.m_sound_thread);
        return;
    }
    double wall = std::chrono::duration<double>(CLOCK::now() - gRun.m_start).count();
    if (wall < kcMEASURED_SECONDS)
        return;
    gRun.m_cpu_end = fThreadCpuNs(gRun.m_sound_thread);
    gRun.m_wall = wall;
    // A stream no longer playing when the window closes counts as ended too early.
    for (KC_SOUND* sound : gRun.m_sounds)
        gRun.m_stopped_early += !sound->fIsPlaying();
    gRun.m_game->fStop();
}

int fFrameOpened()
{
    return 1;
}
int fFrameClosed()
{
    return 0;
}
} // namespace

int main()
{
    // The null output is the default, but a driver chosen by the caller is kept.
    if (!std::getenv("ALSOFT_DRIVERS"))
        setenv("ALSOFT_DRIVERS", "null", 1);
    fInitLocks();
    KC_GAME game;
    game.fSetFrameFunctions(&fFrameOpened, &fFrameClosed);
    game.m_ups_limit = 60;
    KC_INPUT input;
    KC_RENDER_DEVICE renderer;
    KC_RANDOM random(0);
    KC_CALLBACK updateHook(&fOnUpdate);
    kcGAME_INPUT = &input;
    kcGAME_RENDERER = &renderer;
    kcGAME_RANDOM = &random;
    kcON_UPDATE = &updateHook;
    kcGAME_SOUND_DEVICE = new KC_SOUND_DEVICE;
    if (kcGAME_SOUND_DEVICE->fOpen() != 0)
    {
        std::fprintf(stderr, "sound_bench: no OpenAL output device\n");
        return 1;
    }

    std::vector<std::vector<uint8_t>> tracks;
    for (int i = 0; i < kcSTREAMS; ++i)
        tracks.push_back(SOUND_FIXTURES::fEncodeTone(
            SOUND_FIXTURES::fStereoTone(static_cast<float>(kcMEASURED_SECONDS) + 2.0f, 220.0f * (i + 1))));
    gRun.m_game = &game;
    for (const std::vector<uint8_t>& track : tracks)
        gRun.m_sounds.push_back(
            kcGAME_SOUND_DEVICE->fCreateSound(track.data(), static_cast<int32_t>(track.size()), 4, true));
    // The snapshot is taken after the device and the sounds exist, so threads created by opening
    // the device or making the sounds are not taken for the sound thread.
    gRun.m_threads_before = fThreadIds();

    game.fRun();

    if (gRun.m_sound_thread.empty() || gRun.m_cpu_start < 0 || gRun.m_cpu_end < 0)
    {
        std::fprintf(stderr, "sound_bench: the sound thread could not be measured\n");
        return 1;
    }
    double cpuSeconds = static_cast<double>(gRun.m_cpu_end - gRun.m_cpu_start) / 1e9;
    std::printf("streams playing:            %d (stereo, 44100 Hz, 4 buffers of 10024 bytes)\n", kcSTREAMS);
    std::printf("measured over:              %.2f s\n", gRun.m_wall);
    std::printf("sound thread CPU time:      %.1f ms\n", cpuSeconds * 1e3);
    // For example, 90 ms of CPU over 6.0 s gives 1.5 % of one core.
    std::printf("sound thread CPU use:       %.2f %% of one core\n", 100.0 * cpuSeconds / gRun.m_wall);
    std::printf("streams ended too early:    %d\n", gRun.m_stopped_early);
    // updateHook is local to main, so the global pointer is cleared before the hook goes away.
    kcON_UPDATE = nullptr;
    return gRun.m_stopped_early == 0 ? 0 : 1;
}
