/*
 * Drives a resource preload as a behaviour: construction starts it, then each update message reads
 * one name, fixed 1 answers aside, until fFinish zeroes m_update_level, after which fUpdate
 * returns at once.
 */
#include "engine/scene/kc_preload.h"

#include "engine/gui/kc_baseprogress.h"
#include "engine/resources/kc_resource_loader.h"

namespace KEL
{
KC_PRELOAD::KC_PRELOAD(const std::vector<std::string>& names, KC_BASEPROGRESS* progress)
    : m_names(names), m_progress(progress)
{
    // fStart runs here so the loader exists before any update, which dereferences m_loader.
    fStart();
}

KC_PRELOAD::~KC_PRELOAD() = default;

int KC_PRELOAD::fStart()
{
    if (m_progress)
        m_progress->fSetRange(0.0f, static_cast<float>(m_names.size()));
    m_loader = std::make_unique<KC_RESOURCE_LOADER>();
    return 1;
}

void KC_PRELOAD::fFinish()
{
    KC_CALLBACK::fCall(m_finish_hook, 0); // a null hook is skipped
    m_update_level = 0;
}

int KC_PRELOAD::fUpdate()
{
    if (m_update_level == 0)
        return 1;
    if (m_names.empty())
    {
        fFinish();
        return 1;
    }
    // The hook fires in the step that takes the last name, before it is taken.
    if (static_cast<size_t>(m_index) + 1 >= m_names.size())
        fFinish();
    // With three names, the update at index 2 fires the hook, still reads names[2] and leaves
    // index 3; the next update stops at the level check.
    m_loader->fFindEntry(m_names[static_cast<size_t>(m_index)]);
    ++m_index;
    if (m_progress)
        m_progress->fSetValue(static_cast<float>(m_index));
    return 1;
}

void KC_PRELOAD::fDraw()
{
    if (m_progress)
        m_progress->fDrawTree();
}

int KC_PRELOAD::message(int number, intptr_t a, intptr_t b, intptr_t /*c*/, intptr_t /*d*/)
{
    switch (number)
    {
    case KC_MSG_UPDATE:
        fUpdate();
        break;
    case KC_MSG_DRAW:
        fDraw();
        break;
    // The words a and b become the widget's x and y; z is kept at zero.
    case KC_MSG_SET_POSITION:
        if (m_progress)
            m_progress->fSetPosition(fWordToFloat(a), fWordToFloat(b), 0.0f);
        break;
    default:
        break;
    }
    return 1;
}
} // namespace KEL
