// Screen particles from "particles.xml": effects in file order, a missing
// description left out, a reload replacing the old systems.
#include <gtest/gtest.h>

#include <map>
#include <memory>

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
            return nullptr;
        };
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
