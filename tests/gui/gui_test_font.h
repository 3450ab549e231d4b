#pragma once
// A small font description for widget tests: line height 20, lower-case
// letters 10 pixels wide except 'b' (4) and 'w' (15), no 'q', the caret '|'
// (2) and the space (6); drawn from a 256 x 256 page that needs no renderer.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/render/kc_font.h"
#include "engine/render/kc_texture.h"

namespace GUI_TEST
{
class TEST_FONT
{
  public:
    TEST_FONT()
    {
        std::string xml = "<font><common lineHeight=\"20\"/><pages><page id=\"0\" file=\"page.png\"/></pages>"
                          "<chars count=\"0\">";
        auto glyph = [&xml](int id, int width)
        {
            xml += "<char id=\"" + std::to_string(id) + "\" x=\"0\" y=\"0\" width=\"" +
                   std::to_string(width) + "\" height=\"16\" xoffset=\"0\" yoffset=\"0\"/>";
        };
        glyph(' ', 6);
        glyph('|', 2);
        for (char c = 'a'; c <= 'z'; ++c)
            if (c != 'q')
                glyph(c, c == 'b' ? 4 : c == 'w' ? 15 : 10);
        xml += "</chars></font>";
        m_document.load_string(xml.c_str());
        m_page.m_width = 256;
        m_page.m_height = 256;
        m_font = std::make_unique<KEL::KC_FONT>(fDescription(), &m_page, 600);
    }
    pugi::xml_node fDescription() const { return m_document.child("font"); }
    KEL::KC_FONT* fGet() const { return m_font.get(); }

    pugi::xml_document m_document;
    KEL::KC_TEXTURE m_page;
    std::unique_ptr<KEL::KC_FONT> m_font;
};
} // namespace GUI_TEST
