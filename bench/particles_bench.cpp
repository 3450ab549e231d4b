// CPU cost per frame of the particle systems and of text: stepping and drawing
// 1,000, 4,096 and 8,096 live particles (and a fountain that emits and kills
// every frame), and a panel of 2,000 glyphs laid out and drawn. Frames are
// opened and presented outside the timing. Counters: draw calls per frame and
// heap allocations per frame (operator new).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bench/support/bench_support.h"
#include "engine/core/kc_random.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_particle_system_ex.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_texture.h"

namespace
{
using namespace KEL;
using BENCH::fRunFrames;
using BENCH::fTexture;

constexpr float kcFRAME = 1.0f / 60.0f;

// A system holding `count` live particles of the given lifetime, spread over
// a rectangle and flying in every direction.
std::unique_ptr<KC_PARTICLE_SYSTEM_EX> fMakeFullSystem(int count, float lifetime, KC_TEXTURE* texture)
{
    auto system = std::make_unique<KC_PARTICLE_SYSTEM_EX>(texture, nullptr);
    system->fGetTemplate().fSetLifetime(lifetime);
    system->fSetMaxCount(count);
    system->fSetFrequency(0.0f);
    system->fSetSpreadAngle(6.2831855f);
    system->fSetAreaRect(512.0f, 384.0f, 400.0f, 300.0f);
    system->fSetRadial(-5.0f);
    system->fSetTangent(20.0f);
    system->fStart();
    system->fEmitCount(count - 1);
    return system;
}

// Step only: the simulation without the renderer.
void BM_ParticleStep(benchmark::State& state)
{
    KC_RANDOM random(0);
    kcFRAME_TIME = kcFRAME;
    auto system = fMakeFullSystem(int(state.range(0)), 1.0e6f, nullptr); // none dies during the run
    for (auto _ : state)
    {
        system->fUpdate();
        benchmark::DoNotOptimize(system->fGetLive());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleStep)->Arg(1000)->Arg(4096)->Arg(8096);

// Step and draw in one frame. With a short lifetime the system is a fountain
// kept at the count: particles die and are emitted every frame.
void fStepAndDraw(benchmark::State& state, float lifetime)
{
    KC_RANDOM random(0);
    kcFRAME_TIME = kcFRAME;
    static KC_TEXTURE* spark = fTexture(16, 16, 0xFFFFFFFFu);
    const int count = int(state.range(0));
    auto system = fMakeFullSystem(count, lifetime, spark);
    fRunFrames(state,
               [&]
               {
                   system->fUpdate();
                   system->fEmitCount(count - system->fGetCount());
                   system->fDraw();
               });
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_ParticleStepAndDraw(benchmark::State& state)
{
    fStepAndDraw(state, 1.0e6f); // none dies during the run
}
BENCHMARK(BM_ParticleStepAndDraw)->Arg(1000)->Arg(4096)->Arg(8096);

void BM_ParticleChurnAndDraw(benchmark::State& state)
{
    fStepAndDraw(state, 0.5f);
}
BENCHMARK(BM_ParticleChurnAndDraw)->Arg(1000)->Arg(4096)->Arg(8096);

std::string fPrintableFontDescription()
{
    std::string xml = "<font><common lineHeight=\"24\"/><chars>";
    for (int code = 32; code < 127; ++code)
        xml += "<char id=\"" + std::to_string(code) + "\" x=\"" + std::to_string((code - 32) % 16 * 16) +
               "\" y=\"" + std::to_string((code - 32) / 16 * 24) + "\" width=\"" +
               std::to_string(8 + code % 5) + "\" height=\"20\" yoffset=\"2\"/>";
    return xml + "</chars></font>";
}

// 40 lines of 50 printable characters: 2,000 glyphs.
std::string fPanelText()
{
    std::string text;
    for (int line = 0; line < 40; ++line)
    {
        for (int i = 0; i < 50; ++i)
            text += char(33 + (line * 7 + i * 13) % 94);
        if (line < 39)
            text += '\n';
    }
    return text;
}

// The layout alone: where each of the 2,000 glyphs goes, centred.
void BM_GlyphPanelLayout(benchmark::State& state)
{
    pugi::xml_document document;
    document.load_string(fPrintableFontDescription().c_str());
    KC_TEXTURE page; // a record without an image: layout needs only its size
    page.m_width = 256;
    page.m_height = 256;
    KC_FONT font(document.child("font"), &page, 600);
    font.fSetAlign(KC_FONT::ALIGN_CENTRE);
    const std::string text = fPanelText();
    for (auto _ : state)
    {
        int placed = 0;
        font.fWalkText(512, 384, text.c_str(),
                       [&](int32_t code, int x, int y)
                       {
                           placed += x + y;
                           return font.fGlyphWidth(code);
                       });
        benchmark::DoNotOptimize(placed);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_GlyphPanelLayout);

// The panel drawn through the font's page: narrow and wide text.
void BM_GlyphPanelDraw(benchmark::State& state)
{
    pugi::xml_document document;
    document.load_string(fPrintableFontDescription().c_str());
    static KC_TEXTURE* page = fTexture(256, 256, 0xFFFFFFFFu);
    KC_FONT font(document.child("font"), page, 600);
    font.fSetAlign(KC_FONT::ALIGN_CENTRE);
    const std::string text = fPanelText();
    const std::wstring wide(text.begin(), text.end());
    const bool wideText = state.range(0) != 0;
    fRunFrames(state,
               [&]
               {
                   if (wideText)
                       font.fDrawWideText(512, 384, wide.c_str());
                   else
                       font.fDrawText(512, 384, text.c_str());
               });
    state.SetItemsProcessed(state.iterations() * 2000);
    state.SetLabel(wideText ? "wide" : "narrow");
}
BENCHMARK(BM_GlyphPanelDraw)->Arg(0)->Arg(1);
} // namespace

BENCHMARK_MAIN();
