/*
 * Exercises KC_PARTICLE_SYSTEM and its extended form without a renderer. It covers timed and
 * forced emission, the live and dead lists, the pool behind them, and how velocity, colour and
 * size change on each update. A particle's m_life starts at 1 and falls by kcFRAME_TIME divided by
 * its lifetime on each fUpdate. The fixture therefore fixes the frame time so that counts and
 * values come out exact, and TearDown restores the global generator and frame time.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/kc_random.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_particle_system.h"
#include "engine/render/kc_particle_system_ex.h"

using namespace KEL;

namespace
{
// The simulation needs no texture (the particle size is then 0).
KC_TEXTURE* const kcNO_TEXTURE = nullptr;

// Every test draws from its own generator seeded with 0 and runs at a fixed
// frame time; the previous generator and frame time come back afterwards.
class KC_PARTICLE_SYSTEM_TEST : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_previous_random = kcRANDOM;
        m_previous_frame_time = kcFRAME_TIME;
        m_random = std::make_unique<KC_RANDOM>(0);
        kcFRAME_TIME = 1.0f / 60.0f;
    }
    void TearDown() override
    {
        kcRANDOM = m_previous_random;
        kcFRAME_TIME = m_previous_frame_time;
    }

    // Takes a snapshot of the live list in list order, newest first, so a test can keep the
    // pointers after it kills some of them.
    static std::vector<KC_PARTICLE*> fLive(const KC_PARTICLE_SYSTEM& system)
    {
        std::vector<KC_PARTICLE*> particles;
        for (KC_PARTICLE* p = system.fGetLive(); p != nullptr; p = p->m_next)
            particles.push_back(p);
        return particles;
    }

    std::unique_ptr<KC_RANDOM> m_random;
    KC_RANDOM* m_previous_random = nullptr;
    float m_previous_frame_time = 0.0f;
};

struct EMISSION_CASE
{
    float m_frequency;
    int m_updates;
    int m_expected;
};
} // namespace

TEST_F(KC_PARTICLE_SYSTEM_TEST, TimedEmissionCountsAtSixtyUpdatesASecond)
{
    // Start emits one at once; then one each time the clock has reached the
    // period, at most one per update, the excess dropped.
    const std::vector<EMISSION_CASE> cases = {
        {1.0f, 0, 1},   {1.0f, 59, 1},    {1.0f, 61, 2},     {10.0f, 5, 1},
        {10.0f, 7, 2},  {10.0f, 60, 11},  {30.0f, 60, 31},   {60.0f, 60, 61},
        {100.0f, 1, 2}, {100.0f, 60, 61}, {1000.0f, 30, 31},
    };
    // With a 1/60 s frame, frequency 10 has a 0.1 s period: 5 updates give 5/60 < 0.1 and stay at
    // 1, while 7 reach it. Frequency 100 has a period shorter than a frame, so it emits one per
    // update and 60 updates give 61. A lifetime of 100 keeps every particle alive.
    for (const EMISSION_CASE& c : cases)
    {
        KC_PARTICLE_SYSTEM system(kcNO_TEXTURE, nullptr);
        system.fSetFrequency(c.m_frequency);
        system.fGetTemplate().fSetLifetime(100.0f);
        system.fStart();
        for (int i = 0; i < c.m_updates; ++i)
            system.fUpdate();
        EXPECT_EQ(system.fGetCount(), c.m_expected)
            << "frequency " << c.m_frequency << ", " << c.m_updates << " updates";
    }
}

TEST_F(KC_PARTICLE_SYSTEM_TEST, AtFrequencyTenTheSecondParticleWaitsForATenthOfASecond)
{
    KC_PARTICLE_SYSTEM system(kcNO_TEXTURE, nullptr);
    system.fSetFrequency(10.0f);
    system.fStart();
    EXPECT_EQ(system.fGetCount(), 1);
    int updates = 0;
    while (system.fGetCount() == 1 && updates < 100)
    {
        system.fUpdate();
        ++updates;
    }
    // Six frames of 1/60 s sum to 0.1 s only up to float rounding, so the bound accepts either the
    // sixth or the seventh update.
    EXPECT_GE(updates, 6);
    EXPECT_LE(updates, 7);
}

TEST_F(KC_PARTICLE_SYSTEM_TEST, NothingIsEmittedBeforeStartNorAfterStop)
{
    KC_PARTICLE_SYSTEM system(kcNO_TEXTURE, nullptr);
    system.fSetFrequency(100.0f);
    system.fEmitCount(5);
    system.fEmit(true);
    for (int i = 0; i < 10; ++i)
        system.fUpdate();
    // Before fStart, neither timed, counted nor fEmit-requested emission adds anything.
    EXPECT_EQ(system.fGetCount(), 0);
    system.fStart();
    system.fStop();
    system.fEmitCount(5);
    system.fUpdate();
    // Only the particle that fStart emitted remains; after fStop neither fEmitCount nor fUpdate
    // adds one.
    EXPECT_EQ(system.fGetCount(), 1);
}

TEST_F(KC_PARTICLE_SYSTEM_TEST, TheMaximumPausesTimedEmissionButNotForcedOnes)
{
    KC_PARTICLE_SYSTEM system(kcNO_TEXTURE, nullptr);
    system.fSetFrequency(100.0f);
    system.fSetMaxCount(3);
    // Each particle lives four updates: life 1 - k * 0.3 falls below 0 at the 4th.
    system.fGetTemplate().fSetLifetime(kcFRAME_TIME / 0.3f);
    system.fStart();
    system.fUpdate();
    system.fUpdate();
    // At 100 per second one particle comes per update: 1 from fStart plus one from each of two
    // updates reaches the maximum of 3.
    EXPECT_EQ(system.fGetCount(), 3);
    system.fUpdate();
    // At the maximum, the third update emits nothing.
    EXPECT_EQ(system.fGetCount(), 3);
    system.fEmitCount(2);
    // fEmitCount ignores the maximum and goes to 5 at once.
    EXPECT_EQ(system.fGetCount(), 5);
    for (int i = 0; i < 6; ++i)
        system.fUpdate();
    // The first particles have died and timed emission has resumed.
    EXPECT_GT(system.fGetCount(), 0);
    // The count is at most 3 because timed emission only adds particles while the count is below
    // the maximum.
    EXPECT_LE(system.fGetCount(), 3);
}

TEST_F(KC_PARTICLE_SYSTEM_TEST, ADyingParticleIsDrawnOnceMoreAndRemovedInTheNextFrame)
{
    KC_PARTICLE_SYSTEM system(kcNO_TEXTURE, nullptr);
    system.fGetTemplate().fSetLifetime(1.0f);
    kcFRAME_TIME = 0.5f;
    system.fStart();
    system.fStop();
    system.fUpdate(); // life 0.5
    system.fUpdate(); // life 0
    system.fUpdate(); // life -0.5: still listed
    // Removal happens on the update after life goes below zero, not on the one that takes it
    // there.
    ASSERT_EQ(system.fGetCount(), 1);
    EXPECT_LT(system.fGetLive()->m_life, 0.0f);
    system.fUpdate();
    EXPECT_EQ(system.fGetCount(), 0);
    EXPECT_EQ(system.fGetLive(), nullptr);
}

TEST_F(KC_PARTICLE_SYSTEM_TEST, ColoursPassThroughTheAverageColourAtMidLife)
{
    // Lifetime 2 s and half-second frames: life 0.75, 0.5, 0.25, 0.
    KC_PARTICLE_SYSTEM system(kcNO_TEXTURE, nullptr);
    kcFRAME_TIME = 0.5f;
    system.fStart();
    system.fStop();
    ASSERT_EQ(system.fGetCount(), 1);
    KC_PARTICLE* particle = system.fGetLive();
    EXPECT_EQ(particle->m_point.m_colour.fGetValue(), 0xFFFFFFFFu) << "born with the start colour";
    const std::vector<uint32_t> expected = {
        0xFF80FF80u, // halfway from white to the average green
        0xFF00FF00u, // the average colour
        0xC480FB00u, // halfway from the average to the end colour
        0x88FFF700u, // the end colour
    };
    // The colour blends from start to average while life falls from 1 to 0.5, and from average to
    // end while it falls from 0.5 to 0. So life 0.75 and life 0.25 each sit halfway along their
    // leg.
    for (uint32_t colour : expected)
    {
        system.fUpdate();
        EXPECT_EQ(particle->m_point.m_colour.fGetValue(), colour) << std::hex << "life " << particle->m_life;
    }
}

TEST_F(KC_PARTICLE_SYSTEM_TEST, GravityChangesTheVelocityBeforeTheParticleMoves)
{
    KC_PARTICLE_SYSTEM system(kcNO_TEXTURE, nullptr);
    system.fSetAreaPoint(50.0f, 60.0f, 0.0f);
    kcFRAME_TIME = 0.5f;
    system.fStart();
    system.fStop();
    KC_PARTICLE* particle = system.fGetLive();
    EXPECT_EQ(particle->m_point.x, 50.0f);
    EXPECT_EQ(particle->m_point.y, 60.0f);
    system.fUpdate();
    // With gravity (0, 140) and velocity (0, 150), the velocity first becomes 150 + 140 * 0.5 =
    // 220, and then y moves by 220 * 0.5 = 110 to reach 170. Moving first would give 60 + 75 =
    // 135.
    EXPECT_EQ(particle->m_velocity, KC_VECTOR3(0.0f, 220.0f, 0.0f));
    EXPECT_EQ(particle->m_point.y, 170.0f);
    EXPECT_EQ(particle->m_point.x, 50.0f);
}

TEST_F(KC_PARTICLE_SYSTEM_TEST, WithoutSpreadEveryParticleLeavesOnePointAlongTheSystemVelocity)
{
    KC_PARTICLE_SYSTEM system(kcNO_TEXTURE, nullptr);
    system.fSetAreaPoint(30.0f, 40.0f, 0.0f);
    system.fSetVelocity(20.0f, -50.0f);
    system.fStart();
    system.fEmitCount(9);
    for (KC_PARTICLE* p : fLive(system))
    {
        EXPECT_EQ(p->m_point.x, 30.0f);
        EXPECT_EQ(p->m_point.y, 40.0f);
        EXPECT_NEAR(p->m_velocity.x, 20.0f, 1e-4f);
        EXPECT_NEAR(p->m_velocity.y, -50.0f, 1e-4f);
    }
}

TEST_F(KC_PARTICLE_SYSTEM_TEST, SpreadKeepsTheSpeedAndStaysInsideTheCone)
{
    KC_PARTICLE_SYSTEM system(kcNO_TEXTURE, nullptr);
    system.fSetVelocity(0.0f, 100.0f);
    system.fSetSpreadAngle(1.0f);
    system.fStart();
    system.fEmitCount(200);
    float smallest = 10.0f;
    float largest = -10.0f;
    for (KC_PARTICLE* p : fLive(system))
    {
        EXPECT_NEAR(p->m_velocity.fLength(), 100.0f, 1e-3f);
        // Angle away from +y, positive towards -x.
        const float angle = std::atan2(-p->m_velocity.x, p->m_velocity.y);
        smallest = std::min(smallest, angle);
        largest = std::max(largest, angle);
    }
    // A spread angle of 1 rad is split evenly around the system direction, so each particle's
    // angle lies within plus or minus 0.5.
    EXPECT_GE(smallest, -0.5f - 1e-4f);
    EXPECT_LE(largest, 0.5f + 1e-4f);
    // With 200 particles the extremes must come near both edges, which shows the spread is used on
    // both sides.
    EXPECT_LT(smallest, -0.4f);
    EXPECT_GT(largest, 0.4f);
}

TEST_F(KC_PARTICLE_SYSTEM_TEST, RectangleAreasGiveWholePixelsInsideAndDiscsStayWithinTheirRadius)
{
    KC_PARTICLE_SYSTEM rectangle(kcNO_TEXTURE, nullptr);
    // The arguments read as centre (100, 50) and size 20 x 10, so x lies in [90, 110) and y in
    // [45, 55).
    rectangle.fSetAreaRect(100.0f, 50.0f, 20.0f, 10.0f);
    rectangle.fStart();
    rectangle.fEmitCount(300);
    std::set<float> xs;
    for (KC_PARTICLE* p : fLive(rectangle))
    {
        // Rectangle positions are whole pixels, so floor leaves x unchanged.
        EXPECT_EQ(p->m_point.x, std::floor(p->m_point.x));
        EXPECT_GE(p->m_point.x, 90.0f);
        EXPECT_LT(p->m_point.x, 110.0f);
        EXPECT_GE(p->m_point.y, 45.0f);
        EXPECT_LT(p->m_point.y, 55.0f);
        xs.insert(p->m_point.x);
    }
    EXPECT_GT(xs.size(), 10u);

    KC_PARTICLE_SYSTEM disc(kcNO_TEXTURE, nullptr);
    disc.fSetAreaPoint(200.0f, 300.0f, 25.0f);
    disc.fStart();
    disc.fEmitCount(300);
    for (KC_PARTICLE* p : fLive(disc))
    {
        const float dx = p->m_point.x - 200.0f;
        const float dy = p->m_point.y - 300.0f;
        EXPECT_LE(std::sqrt(dx * dx + dy * dy), 25.0f + 1e-3f);
    }
}

TEST_F(KC_PARTICLE_SYSTEM_TEST, AreasMoveKeepingTheirSizeAndBurstsLeaveThemAsTheyWere)
{
    KC_PARTICLE_SYSTEM system(kcNO_TEXTURE, nullptr);
    system.fSetAreaRect(100.0f, 100.0f, 300.0f, 40.0f);
    // Moving recentres the 300 x 40 rectangle on (512, 384): left is 512 - 150 = 362 and top is
    // 384 - 20 = 364.
    system.fMoveArea(512.0f, 384.0f);
    EXPECT_EQ(system.m_area.m_left, 362.0f);
    EXPECT_EQ(system.m_area.m_top, 364.0f);
    EXPECT_EQ(system.m_area.m_right, 662.0f);
    EXPECT_EQ(system.m_area.m_bottom, 404.0f);

    system.fStart();
    const KC_PARTICLE_SYSTEM::KS_AREA kept = system.m_area;
    system.fBurstAt(4, 7, 9);
    EXPECT_EQ(system.m_area.m_left, kept.m_left);
    EXPECT_EQ(system.m_area.m_top, kept.m_top);
    EXPECT_EQ(system.m_area.m_right, kept.m_right);
    EXPECT_EQ(system.m_area.m_bottom, kept.m_bottom);
    EXPECT_EQ(system.m_area.m_radius, kept.m_radius);
    const std::vector<KC_PARTICLE*> live = fLive(system);
    // There are four burst particles plus the one from fStart; the newest come first, so the burst
    // ones fill indices 0 to 3.
    ASSERT_EQ(live.size(), 5u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(live[i]->m_point.x, 7.0f);
        EXPECT_EQ(live[i]->m_point.y, 9.0f);
    }

    system.fSetAreaPoint(10.0f, 20.0f, 25.0f);
    system.fMoveArea(30.0f, 40.0f);
    // For a disc, left and top hold the centre, and the radius is kept.
    EXPECT_EQ(system.m_area.m_left, 30.0f);
    EXPECT_EQ(system.m_area.m_top, 40.0f);
    EXPECT_EQ(system.m_area.m_radius, 25.0f);
}

TEST_F(KC_PARTICLE_SYSTEM_TEST, KillingUnlinksFromAnyPlaceOfTheLiveList)
{
    KC_PARTICLE_SYSTEM system(kcNO_TEXTURE, nullptr);
    system.fStart();
    system.fEmitCount(3); // live: d, c, b, a (newest first)
    std::vector<KC_PARTICLE*> live = fLive(system);
    ASSERT_EQ(live.size(), 4u);
    system.fKill(live[1]); // middle
    system.fKill(live[3]); // last
    system.fKill(live[0]); // first
    // The survivor becomes the head, so its m_previous must be cleared as well as its neighbours
    // being relinked.
    EXPECT_EQ(fLive(system), std::vector<KC_PARTICLE*>{live[2]});
    EXPECT_EQ(live[2]->m_previous, nullptr);
    EXPECT_EQ(system.fGetCount(), 1);
    system.fKill(live[2]); // alone
    EXPECT_EQ(system.fGetLive(), nullptr);
    EXPECT_EQ(system.fGetCount(), 0);
    // Killing null changes nothing.
    system.fKill(nullptr);
    EXPECT_EQ(system.fGetCount(), 0);
    // The dead list holds the four, the last killed at its head.
    EXPECT_EQ(system.m_dead, live[2]);
}

TEST_F(KC_PARTICLE_SYSTEM_TEST, ARunningEffectReusesItsPool)
{
    KC_PARTICLE_SYSTEM system(kcNO_TEXTURE, nullptr);
    system.fSetFrequency(100.0f);
    system.fGetTemplate().fSetLifetime(0.5f);
    system.fStart();
    for (int i = 0; i < 60; ++i)
        system.fUpdate();
    // One emission per update and a 0.5 s life keep about 30 particles alive, so after 60 updates
    // the pool has reached its working size.
    const size_t capacity = system.fGetPool().fGetCapacity();
    for (int i = 0; i < 6000; ++i)
        system.fUpdate();
    // 6000 further updates add no capacity, so dead particles are handed out again instead of new
    // ones being allocated.
    EXPECT_EQ(system.fGetPool().fGetCapacity(), capacity);
    EXPECT_LE(system.fGetCount(), 32);
}

TEST_F(KC_PARTICLE_SYSTEM_TEST, TheTemplateIsCopiedIntoEveryParticle)
{
    KC_PARTICLE particleTemplate;
    particleTemplate.m_point.z = 3.0f;
    particleTemplate.m_point.m_size = 9.0f;
    particleTemplate.fSetLifetime(0.25f);
    KC_PARTICLE_SYSTEM system(kcNO_TEXTURE, &particleTemplate);
    system.fStart();
    KC_PARTICLE* particle = system.fGetLive();
    EXPECT_EQ(particle->m_point.z, 3.0f);
    EXPECT_EQ(particle->m_point.m_size, 9.0f);
    EXPECT_EQ(particle->fGetLifetime(), 0.25f);
    // The lifetime is copied in seconds, but m_life starts at 1 as the share of the lifetime still
    // left.
    EXPECT_EQ(particle->m_life, 1.0f);
}

TEST_F(KC_PARTICLE_SYSTEM_TEST, AdditiveBlendingIsTheDefaultAndCanBeSwitchedOff)
{
    KC_PARTICLE_SYSTEM system(kcNO_TEXTURE, nullptr);
    // Only the exact value is compared: switching multiply off and back on must restore it.
    EXPECT_EQ(system.m_render_state.m_value, 0x3416u);
    system.fSetMultiply(false);
    EXPECT_EQ(system.m_render_state.m_value, 0x3412u);
    system.fSetMultiply(true);
    EXPECT_EQ(system.m_render_state.m_value, 0x3416u);
}

TEST_F(KC_PARTICLE_SYSTEM_TEST, ExtendedParticlesGrowFromTheStartToTheEndSizeOverTheirLifetime)
{
    KC_PARTICLE_SYSTEM_EX system(kcNO_TEXTURE, nullptr);
    system.fStart();
    system.fStop();
    KC_PARTICLE* particle = system.fGetLive();
    // The extended system's default sizes are 4 at birth and 20 at the end of its default 2 s
    // life, so one second in gives 4 + 16 * 0.5 = 12.
    EXPECT_EQ(particle->m_point.m_size, 4.0f);
    for (int i = 0; i < 60; ++i)
        system.fUpdate();
    EXPECT_NEAR(particle->m_point.m_size, 12.0f, 1e-3f) << "8 pixels per second over a 2 s life";
    for (int i = 0; i < 60; ++i)
        system.fUpdate();
    EXPECT_NEAR(particle->m_point.m_size, 20.0f, 1e-3f);
}

TEST_F(KC_PARTICLE_SYSTEM_TEST, RadialAccelerationActsAlongThePathAndTangentialAcrossIt)
{
    struct CASE
    {
        float m_radial;
        float m_tangent;
        KC_VECTOR3 m_velocity;
    };
    // Velocity (100, 0), no gravity, half-second frames.
    const std::vector<CASE> cases = {
        {60.0f, 0.0f, KC_VECTOR3(130.0f, 0.0f, 0.0f)},
        {-60.0f, 0.0f, KC_VECTOR3(70.0f, 0.0f, 0.0f)},
        {0.0f, 60.0f, KC_VECTOR3(100.0f, 30.0f, 0.0f)},
        {0.0f, -60.0f, KC_VECTOR3(100.0f, -30.0f, 0.0f)},
    };
    // With 0.5 s frames, an acceleration of 60 adds 30 per update. Radial acts along the direction
    // of motion, giving (130, 0) or (70, 0); tangential acts across it, giving (100, 30) or (100,
    // -30).
    kcFRAME_TIME = 0.5f;
    for (const CASE& c : cases)
    {
        KC_PARTICLE_SYSTEM_EX system(kcNO_TEXTURE, nullptr);
        system.fSetGravity(0.0f, 0.0f);
        system.fSetVelocity(100.0f, 0.0f);
        system.fSetRadial(c.m_radial);
        system.fSetTangent(c.m_tangent);
        system.fStart();
        system.fStop();
        system.fUpdate();
        EXPECT_EQ(system.fGetLive()->m_velocity, c.m_velocity)
            << "radial " << c.m_radial << " tangent " << c.m_tangent;
    }

    KC_PARTICLE_SYSTEM_EX resting(kcNO_TEXTURE, nullptr);
    resting.fSetGravity(0.0f, 0.0f);
    resting.fSetVelocity(0.0f, 0.0f);
    resting.fSetRadial(50.0f);
    resting.fSetTangent(50.0f);
    resting.fStart();
    resting.fUpdate();
    // With no velocity there is no direction for radial or tangential acceleration to act along,
    // so a resting particle stays at rest.
    EXPECT_EQ(resting.fGetLive()->m_velocity, KC_VECTOR3(0.0f, 0.0f, 0.0f));
}
