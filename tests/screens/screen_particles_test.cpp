// Screen particles from "particles.xml": effects in file order, a missing
// description left out, a reload replacing the old systems, and an effect
// that cannot be drawn as described left out and told of by the file that
// lacks what it needs.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/kc_texture.h"
#include "game/screens/screen_particles.h"

namespace
{
class ScreenParticlesTest : public testing::Test
{
  protected:
    void fAdd(const std::string& name, const std::string& xml)
    {
        auto document = std::make_unique<pugi::xml_document>();
        ASSERT_TRUE(document->load_string(xml.c_str())) << name;
        m_documents[name] = std::move(document);
    }

    SCREEN_PARTICLES::SOURCES fSources()
    {
        SCREEN_PARTICLES::SOURCES sources;
        sources.load_xml = [this](const char* name) -> const pugi::xml_document*
        {
            m_asked.push_back(name);
            auto it = m_documents.find(name);
            return it == m_documents.end() ? nullptr : it->second.get();
        };
        sources.load_image = [this](const char* name) -> KEL::KC_TEXTURE*
        {
            m_images.push_back(name);
            // As the loader: a picture it has, or its default texture.
            return std::string(name) == "missing.png" ? &m_default_texture : &m_picture;
        };
        sources.default_texture = &m_default_texture;
        sources.tell_unusable = [this](const std::string& name, const std::string& why)
        { m_told.emplace_back(name, why); };
        return sources;
    }

    // The descriptions here give a point emitter, whose place is its left and top.
    static float fAreaX(const KC_PARTICLE_SYSTEM_EX& system) { return system.m_area.m_left; }

    void SetUp() override
    {
        fAdd("a.xml", "<particles texture=\"a.png\"/>");
        fAdd("c.xml", "<particles texture=\"c.png\"/>");
    }

    std::map<std::string, std::unique_ptr<pugi::xml_document>> m_documents;
    std::vector<std::string> m_asked;
    std::vector<std::string> m_images;
    std::vector<std::pair<std::string, std::string>> m_told; // name, why
    KEL::KC_TEXTURE m_picture;
    KEL::KC_TEXTURE m_default_texture;
};

TEST_F(ScreenParticlesTest, AMissingMiddleDescriptionLeavesTheOthersInFileOrder)
{
    fAdd("particles.xml",
         "<TITLE_PARTICLES><e file=\"a.xml\" x=\"10\" y=\"20\"/><e file=\"missing.xml\" x=\"30\"/>"
         "<e file=\"c.xml\" x=\"50\" y=\"60\"/></TITLE_PARTICLES>");
    SCREEN_PARTICLES particles;
    particles.fLoad(SCREEN_PARTICLES::TITLE_SECTION, fSources());
    ASSERT_EQ(particles.m_systems.size(), 2u);
    EXPECT_FLOAT_EQ(fAreaX(*particles.m_systems[0]), 10.0f);
    EXPECT_FLOAT_EQ(fAreaX(*particles.m_systems[1]), 50.0f);
    EXPECT_EQ(m_images, (std::vector<std::string>{"a.png", "c.png"}));
    EXPECT_TRUE(particles.m_systems[0]->fIsEmitting());
    EXPECT_EQ(particles.m_systems[0]->m_texture, &m_picture);
    EXPECT_TRUE(m_told.empty()) << "a missing description is the loader's to tell";
}

// An effect whose description gives it no picture is left out, the others drawn in file order; the file
// that lacks what the effect needs is told of by its name, and no picture is asked for by no name.
TEST_F(ScreenParticlesTest, AnEffectWithoutAPictureIsLeftOutAndTheFileThatLacksItIsNamed)
{
    fAdd("no_texture.xml", "<particles frequency=\"3\"/>");
    fAdd("empty_texture.xml", "<particles texture=\"\"/>");
    fAdd("no_particles.xml", "<emitter texture=\"a.png\"/>");
    fAdd("missing_texture.xml", "<particles texture=\"missing.png\"/>");
    const struct
    {
        const char* what;
        const char* effect;
        const char* told_name; // null: told by the loader, not here
        const char* told_why;
    } cases[] = {
        {"a description without a texture", "<e file=\"no_texture.xml\"/>", "no_texture.xml",
         "It names no texture: its effect is left out."},
        {"a description whose texture is empty", "<e file=\"empty_texture.xml\"/>", "empty_texture.xml",
         "It names no texture: its effect is left out."},
        {"a description without particles", "<e file=\"no_particles.xml\"/>", "no_particles.xml",
         "It has no particles element: its effect is left out."},
        {"an effect without a description", "<e x=\"30\"/>", "particles.xml",
         "An effect of TITLE_PARTICLES names no particle description: it is left out."},
        {"a texture the loader could not give", "<e file=\"missing_texture.xml\"/>", nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_told.clear();
        m_images.clear();
        fAdd("particles.xml", std::string("<TITLE_PARTICLES><e file=\"a.xml\" x=\"10\"/>") + c.effect +
                                  "<e file=\"c.xml\" x=\"50\"/></TITLE_PARTICLES>");
        SCREEN_PARTICLES particles;
        particles.fLoad(SCREEN_PARTICLES::TITLE_SECTION, fSources());
        EXPECT_EQ(particles.m_systems.size(), 2u);
        if (particles.m_systems.size() != 2u)
            continue;
        EXPECT_FLOAT_EQ(fAreaX(*particles.m_systems[0]), 10.0f);
        EXPECT_FLOAT_EQ(fAreaX(*particles.m_systems[1]), 50.0f);
        for (const auto& system : particles.m_systems)
            EXPECT_EQ(system->m_texture, &m_picture);
        for (const std::string& image : m_images)
            EXPECT_FALSE(image.empty()) << "a picture asked for by no name";
        if (c.told_name)
        {
            EXPECT_EQ(m_told, (std::vector<std::pair<std::string, std::string>>{{c.told_name, c.told_why}}));
        }
        else
        {
            EXPECT_TRUE(m_told.empty()) << m_told[0].first;
        }
    }
}

TEST_F(ScreenParticlesTest, LoadingTwiceKeepsOnlyTheSecondLoad)
{
    fAdd("particles.xml",
         "<TITLE_PARTICLES><e file=\"a.xml\"/></TITLE_PARTICLES>"
         "<END_COMICS_PARTICLES><e file=\"a.xml\"/><e file=\"c.xml\"/></END_COMICS_PARTICLES>");
    SCREEN_PARTICLES particles;
    particles.fLoad(SCREEN_PARTICLES::END_COMICS_SECTION, fSources());
    particles.fLoad(SCREEN_PARTICLES::TITLE_SECTION, fSources());
    ASSERT_EQ(particles.m_systems.size(), 1u);
    EXPECT_FLOAT_EQ(fAreaX(*particles.m_systems[0]), 0.0f); // no x and y: the emitter sits at (0, 0)
}

TEST_F(ScreenParticlesTest, NoFileOrNoSectionGivesAnEmptyList)
{
    SCREEN_PARTICLES particles;
    particles.fLoad(SCREEN_PARTICLES::TITLE_SECTION, fSources());
    EXPECT_TRUE(particles.m_systems.empty());
    fAdd("particles.xml", "<END_COMICS_PARTICLES><e file=\"a.xml\"/></END_COMICS_PARTICLES>");
    particles.fLoad(SCREEN_PARTICLES::TITLE_SECTION, fSources());
    EXPECT_TRUE(particles.m_systems.empty());
    particles.fUpdate(); // an empty list does nothing
    particles.fDraw();
}
} // namespace
