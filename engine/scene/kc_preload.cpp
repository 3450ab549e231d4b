#include "engine/scene/kc_preload.h"

#include "engine/resources/kc_resource_loader.h"

// The progress widget belongs to the widget toolkit; until that is part of
// the build a preloader shows no progress (it still walks its names).
#if __has_include("engine/gui/kc_baseprogress.h")
#include "engine/gui/kc_baseprogress.h"
#define KC_PRELOAD_HAS_PROGRESS 1
#else
#define KC_PRELOAD_HAS_PROGRESS 0
#endif

namespace KEL
{
namespace
{
void fProgressRange(KC_BASEPROGRESS* progress, float max)
{
#if KC_PRELOAD_HAS_PROGRESS
    if (progress)
        progress->fSetRange(0.0f, max);
#endif
}

void fProgressValue(KC_BASEPROGRESS* progress, float value)
{
#if KC_PRELOAD_HAS_PROGRESS
    if (progress)
        progress->fSetValue(value);
#endif
}

void fProgressDraw(KC_BASEPROGRESS* progress)
{
#if KC_PRELOAD_HAS_PROGRESS
    if (progress)
        progress->fDrawTree();
#endif
}

void fProgressPlace(KC_BASEPROGRESS* progress, float x, float y)
{
#if KC_PRELOAD_HAS_PROGRESS
    if (progress)
        progress->fSetPosition(x, y, 0.0f);
#endif
}
} // namespace

KC_PRELOAD::KC_PRELOAD(const std::vector<std::string>& names, KC_BASEPROGRESS* progress)
    : m_names(names), m_progress(progress)
{
    fStart();
}

KC_PRELOAD::~KC_PRELOAD() = default;

int KC_PRELOAD::fStart()
{
    fProgressRange(m_progress, static_cast<float>(m_names.size()));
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
    m_loader->fFindEntry(m_names[static_cast<size_t>(m_index)]);
    ++m_index;
    fProgressValue(m_progress, static_cast<float>(m_index));
    return 1;
}

void KC_PRELOAD::fDraw()
{
    fProgressDraw(m_progress);
}

int KC_PRELOAD::message(int number, intptr_t a, intptr_t b, intptr_t c, intptr_t d)
{
    switch (number)
    {
    case KC_MSG_UPDATE:
        fUpdate();
        break;
    case KC_MSG_DRAW:
        fDraw();
        break;
    case KC_MSG_SET_POSITION:
        fProgressPlace(m_progress, fWordToFloat(a), fWordToFloat(b));
        break;
    default:
        break;
    }
    return 1;
}
} // namespace KEL
