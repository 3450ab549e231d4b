/*
 * Checks how fLoadParticleSystem reads a particles element into a KC_PARTICLE_SYSTEM_EX: which
 * attributes and child elements set which fields, which defaults stay when a value is absent, how
 * numbers with unit suffixes and colours are parsed, and how areas are centred. The fixture parses
 * a string with pugixml and loads it into a member system built without a texture. Image loading
 * and the screen size come from a resources table that fSetParticleResources installs and that
 * null puts back to the default.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/core/kc_random.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_particle_reader.h"
#include "engine/render/kc_particle_system_ex.h"
#include "engine/render/kc_texture.h"

using namespace KEL;

namespace
{
KC_TEXTURE* const kcNO_TEXTURE = nullptr;

// Parses one description and reads it into a fresh system.
class KC_PARTICLE_READER_TEST : public ::testing::Test
{
  protected:
    // Each test gets its own fixture object, so the system this reads into is always freshly
    // constructed.
    KC_PARTICLE_SYSTEM_EX& fRead(const char* xml)
    {
        EXPECT_TRUE(m_document.load_string(xml));
        fLoadParticleSystem(&m_system, m_document.child("particles"));
        return m_system;
    }

    // These are the constructor's values, which a load without a texture attribute must leave
    // untouched.
    static void fExpectDefaults(const KC_PARTICLE_SYSTEM_EX& s)
    {
        EXPECT_TRUE(s.fIsMultiply());
        EXPECT_EQ(s.m_max_count, 8096);
        EXPECT_EQ(s.m_spread_angle, 0.0f);
        EXPECT_EQ(s.m_frequency, 1.0f);
        EXPECT_EQ(s.m_gravity, KC_VECTOR3(0.0f, 140.0f, 0.0f));
        EXPECT_EQ(s.m_velocity, KC_VECTOR3(0.0f, 150.0f, 0.0f));
        EXPECT_EQ(s.m_area.m_left, 0.0f);
        EXPECT_EQ(s.m_area.m_top, 0.0f);
        EXPECT_EQ(s.m_area.m_right, 0.0f);
        EXPECT_EQ(s.m_area.m_radius, 0.0f);
        EXPECT_EQ(s.m_template.m_lifetime, 2.0f);
        EXPECT_EQ(s.m_tangent, 0.0f);
        EXPECT_EQ(s.m_radial, 0.0f);
        EXPECT_EQ(s.m_start_size, 4.0f);
        EXPECT_EQ(s.m_end_size, 20.0f);
        EXPECT_EQ(s.m_start_color.fGetValue(), 0xFFFFFFFFu);
        EXPECT_EQ(s.m_aver_color.fGetValue(), 0xFF00FF00u);
        EXPECT_EQ(s.m_end_color.fGetValue(), 0x88FFF700u);
    }

    pugi::xml_document m_document;
    KC_PARTICLE_SYSTEM_EX m_system{kcNO_TEXTURE, nullptr};
};
} // namespace

TEST_F(KC_PARTICLE_READER_TEST, ADescriptionWithoutTextureIsIgnoredEntirely)
{
    // Every value here differs from the defaults, yet with no texture attribute none of them may
    // be applied.
    fExpectDefaults(fRead(R"(<particles multiply="0" maxCount="5" spreadAngle="1" frequency="30"
        gravity="1 2" area="300 40"><lifetime>0.5</lifetime><velocity>3 4</velocity><tangent>7</tangent>
        <radial>8</radial><startSize>1</startSize><endSize>2</endSize><startColor>80FF0000</startColor>
        <averColor>FF0000FF</averColor><endColor>00000000</endColor></particles>)"));
}

TEST_F(KC_PARTICLE_READER_TEST, ADescriptionWithOnlyATextureKeepsEveryDefault)
{
    fExpectDefaults(fRead(R"(<particles texture="spark.png"/>)"));
}

TEST_F(KC_PARTICLE_READER_TEST, EveryAttributeAndElementReachesTheSystem)
{
    // A trailing unit such as rad or px is accepted after a number, and a 0x prefix is accepted on
    // a colour.
    const KC_PARTICLE_SYSTEM_EX& s = fRead(R"(<particles texture="spark.png" multiply="false" maxCount="250"
        spreadAngle="0.75rad" frequency="45.5" gravity="-10 20.5" area="25">
        <lifetime>1.25</lifetime><velocity>30 -40</velocity><tangent>-12.5</tangent><radial>6</radial>
        <startSize>2</startSize><endSize>32px</endSize><startColor>80FF0000</startColor>
        <averColor>FF00FF</averColor><endColor>0x11223344</endColor></particles>)");
    EXPECT_FALSE(s.fIsMultiply());
    EXPECT_EQ(s.m_max_count, 250);
    EXPECT_EQ(s.m_spread_angle, 0.75f);
    EXPECT_EQ(s.m_frequency, 45.5f);
    // The period is derived from the frequency: 1 / 45.5 seconds between timed emissions.
    EXPECT_FLOAT_EQ(s.m_period, 1.0f / 45.5f);
    EXPECT_EQ(s.m_gravity, KC_VECTOR3(-10.0f, 20.5f, 0.0f));
    EXPECT_EQ(s.m_template.m_lifetime, 1.25f);
    EXPECT_EQ(s.m_velocity, KC_VECTOR3(30.0f, -40.0f, 0.0f));
    EXPECT_EQ(s.m_tangent, -12.5f);
    EXPECT_EQ(s.m_radial, 6.0f);
    EXPECT_EQ(s.m_start_size, 2.0f);
    EXPECT_EQ(s.m_end_size, 32.0f);
    // 0x80 alpha: a half-transparent red.
    EXPECT_EQ(s.m_start_color.fGetValue(), 0x80FF0000u);
    EXPECT_NEAR(s.m_start_color.a, 128.0f / 255.0f, 1e-6f);
    // Six hex digits leave the top byte zero, so FF00FF reads as 0x00FF00FF.
    EXPECT_EQ(s.m_aver_color.fGetValue(), 0x00FF00FFu);
    EXPECT_EQ(s.m_end_color.fGetValue(), 0x11223344u);
}

TEST_F(KC_PARTICLE_READER_TEST, AreasAreCentredOnTheScreen)
{
    struct CASE
    {
        const char* m_area;
        KC_PARTICLE_SYSTEM::KS_AREA m_expected;
    };
    // Areas are centred on (512, 384). For example "300 40" gives left 512 - 150 = 362, top 384 -
    // 20 = 364, right 662 and bottom 404, while a single number is a radius.
    const std::vector<CASE> cases = {
        {"300 40", {362.0f, 364.0f, 662.0f, 404.0f, 0.0f}}, // a rectangle 300 x 40
        {"25", {512.0f, 384.0f, 0.0f, 0.0f, 25.0f}},        // a disc of radius 25
        {"0", {512.0f, 384.0f, 0.0f, 0.0f, 0.0f}},          // a point
        {"", {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},               // no number: the area stays
    };
    for (const CASE& c : cases)
    {
        pugi::xml_document document;
        pugi::xml_node element = document.append_child("particles");
        element.append_attribute("texture") = "spark.png";
        element.append_attribute("area") = c.m_area;
        KC_PARTICLE_SYSTEM_EX system(kcNO_TEXTURE, nullptr);
        fLoadParticleSystem(&system, element);
        EXPECT_EQ(system.m_area.m_left, c.m_expected.m_left) << '"' << c.m_area << '"';
        EXPECT_EQ(system.m_area.m_top, c.m_expected.m_top) << '"' << c.m_area << '"';
        EXPECT_EQ(system.m_area.m_right, c.m_expected.m_right) << '"' << c.m_area << '"';
        EXPECT_EQ(system.m_area.m_bottom, c.m_expected.m_bottom) << '"' << c.m_area << '"';
        EXPECT_EQ(system.m_area.m_radius, c.m_expected.m_radius) << '"' << c.m_area << '"';
    }
}

TEST_F(KC_PARTICLE_READER_TEST, MultiplyIsTrueOnlyForOneTOrY)
{
    // The case "on" pins down that this common way of writing true is not accepted and reads as
    // false.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"1", true},  {"true", true},   {"True", true}, {"yes", true}, {"Y", true},
        {"0", false}, {"false", false}, {"no", false},  {"", false},   {"on", false},
    };
    for (const auto& [value, additive] : cases)
    {
        pugi::xml_document document;
        pugi::xml_node element = document.append_child("particles");
        element.append_attribute("texture") = "spark.png";
        element.append_attribute("multiply") = value;
        KC_PARTICLE_SYSTEM_EX system(kcNO_TEXTURE, nullptr);
        fLoadParticleSystem(&system, element);
        EXPECT_EQ(system.fIsMultiply(), additive) << '"' << value << '"';
    }
}

TEST_F(KC_PARTICLE_READER_TEST, AHalfSecondLifetimeReachesTheEndSizeInHalfASecond)
{
    KC_RANDOM random(0);
    KC_RANDOM* previous = kcRANDOM;
    const float previousFrameTime = kcFRAME_TIME;
    kcRANDOM = &random;
    // Ten updates of 0.05 s make exactly the 0.5 s lifetime, so life runs from 1 to 0 and size
    // from 4 to 24.
    kcFRAME_TIME = 0.05f;
    KC_PARTICLE_SYSTEM_EX& s = fRead(R"(<particles texture="spark.png" frequency="0">
        <lifetime>0.5</lifetime><startSize>4</startSize><endSize>24</endSize></particles>)");
    s.fStart();
    KC_PARTICLE* particle = s.fGetLive();
    ASSERT_NE(particle, nullptr);
    for (int i = 0; i < 10; ++i)
        s.fUpdate();
    EXPECT_NEAR(particle->m_point.m_size, 24.0f, 1e-3f);
    EXPECT_NEAR(particle->m_life, 0.0f, 1e-5f);
    EXPECT_EQ(s.fGetCount(), 1) << "a frequency of 0 emits nothing after the start";
    // The global generator and frame time are put back so that later tests see what they saw
    // before.
    kcRANDOM = previous;
    kcFRAME_TIME = previousFrameTime;
}

namespace
{
// Records each image name the injected loader is asked for, in order.
std::vector<std::string> gAskedImages;
KC_TEXTURE* gServedImage = nullptr;

// Injected image loader: logs the name and returns whatever gServedImage points at.
KC_TEXTURE* fServeImage(const char* name)
{
    gAskedImages.push_back(name);
    return gServedImage;
}

// Injected screen size, whose centre (400, 300) differs from the default centre (512, 384).
KC_POINT fSmallScreen()
{
    return KC_POINT(800, 600);
}
} // namespace

TEST_F(KC_PARTICLE_READER_TEST, InjectedResourcesGiveTheTextureAndTheScreenCentre)
{
    KC_TEXTURE spark; // a record without a GL texture: the reader only keeps it
    spark.m_height = 16;
    gServedImage = &spark;
    gAskedImages.clear();
    const KC_PARTICLE_RESOURCES resources = {&fServeImage, &fSmallScreen};
    // Installed for this one read and removed right after it, so the later load in this test uses
    // the defaults.
    fSetParticleResources(&resources);
    const KC_PARTICLE_SYSTEM_EX& s = fRead(R"(<particles texture="spark.png" area="25"/>)");
    fSetParticleResources(nullptr);

    // The loader is asked exactly once, with the texture name as written.
    EXPECT_EQ(gAskedImages, std::vector<std::string>{"spark.png"});
    EXPECT_EQ(s.m_texture, gServedImage);
    // The disc of radius 25 is centred on the injected 800 x 600 screen.
    EXPECT_EQ(s.m_area.m_left, 400.0f);
    EXPECT_EQ(s.m_area.m_top, 300.0f);
    EXPECT_EQ(s.m_area.m_radius, 25.0f);

    // Put back, the default again decides: here the game service's, with no game running.
    KC_PARTICLE_SYSTEM_EX again(kcNO_TEXTURE, nullptr);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<particles texture="spark.png" area="25"/>)"));
    fLoadParticleSystem(&again, document.child("particles"));
    // The count stays at one: with the resources removed, fServeImage is no longer called.
    EXPECT_EQ(gAskedImages.size(), 1u);
    EXPECT_EQ(again.m_area.m_left, 512.0f);
}
