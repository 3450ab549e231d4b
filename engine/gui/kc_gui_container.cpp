/*
 * Holds one screen as a tree under a root object with id 0, which the container owns, and forwards
 * each call to that root. The four input passes store whatever the root returns, null included, so
 * the event getters always describe the latest pass and give 0 when there was none. Callbacks
 * handed to fKeepCallback stay alive until fClear or destruction.
 */
#include "engine/gui/kc_gui_container.h"

#include "engine/core/kc_callback.h"

namespace KEL
{
KC_GUI_CONTAINER::KC_GUI_CONTAINER() : m_root(std::make_unique<KC_GUI_OBJECT>(0))
{
    // The root is told its owner, which gives the tree a way back to this container.
    m_root->fSetOwner(this);
}

KC_GUI_CONTAINER::~KC_GUI_CONTAINER()
{
    // Children are deleted here, before the members are destroyed, so a widget that calls
    // fForgetEvent while being deleted still finds a live container and live callbacks.
    m_root->fClearChildren();
}

KC_GUI_EVENT* KC_GUI_CONTAINER::fUpdate()
{
    return fRemember(m_root->fUpdateTree());
}

KC_GUI_EVENT* KC_GUI_CONTAINER::fRelease()
{
    return fRemember(m_root->fReleaseTree());
}

KC_GUI_EVENT* KC_GUI_CONTAINER::fPress()
{
    return fRemember(m_root->fPressTree());
}

KC_GUI_EVENT* KC_GUI_CONTAINER::fHover()
{
    return fRemember(m_root->fHoverTree());
}

void KC_GUI_CONTAINER::fDraw()
{
    m_root->fDrawTree();
}

void KC_GUI_CONTAINER::fAddObject(KC_GUI_OBJECT* object)
{
    // A null object is ignored and adds nothing to the tree.
    if (object == nullptr)
        return;
    m_root->fAddChild(object);
}

void KC_GUI_CONTAINER::fClear()
{
    m_root->fClearChildren();
    // The remembered event may belong to a widget just deleted, so it is dropped.
    m_last_event = nullptr;
    // Callbacks are freed only after the widgets that used them are gone.
    m_kept_callbacks.clear();
}

void KC_GUI_CONTAINER::fKeepCallback(std::unique_ptr<KC_CALLBACK> callback)
{
    if (callback != nullptr)
        m_kept_callbacks.push_back(std::move(callback));
}

void KC_GUI_CONTAINER::fRemoveObjectById(int32_t id)
{
    m_root->fRemoveChildById(id);
}

void KC_GUI_CONTAINER::fRemoveObject(KC_GUI_OBJECT* object)
{
    m_root->fRemoveChild(object);
}

KC_GUI_OBJECT* KC_GUI_CONTAINER::fFindObject(int32_t id)
{
    return m_root->fFindById(id);
}

int32_t KC_GUI_CONTAINER::fGetObjectEventCode(int32_t id)
{
    return m_root->fGetChildEventCode(id);
}

int32_t KC_GUI_CONTAINER::fGetEventId() const
{
    // 0 when the last pass reported no event.
    return m_last_event ? m_last_event->m_id : 0;
}

int32_t KC_GUI_CONTAINER::fGetEventCode() const
{
    return m_last_event ? m_last_event->m_code : 0;
}

void KC_GUI_CONTAINER::fForgetEvent(const KC_GUI_EVENT* event)
{
    if (m_last_event == event)
        m_last_event = nullptr;
}

void KC_GUI_CONTAINER::fSetPosition(float x, float y, float z)
{
    m_root->fSetPosition(x, y, z);
}

KC_VECTOR2 KC_GUI_CONTAINER::fGetPosition() const
{
    return m_root->fGetPosition();
}

void KC_GUI_CONTAINER::fMoveBy(float dx, float dy)
{
    m_root->fMoveBy(dx, dy);
}

void KC_GUI_CONTAINER::fSetSize(int32_t width, int32_t height)
{
    m_root->fSetSize(width, height);
}

void KC_GUI_CONTAINER::fSetVisible(bool visible)
{
    m_root->fSetVisible(visible);
}

void KC_GUI_CONTAINER::fSetEnabled(bool enabled)
{
    m_root->fSetEnabled(enabled);
}

bool KC_GUI_CONTAINER::fIsEnabled() const
{
    return m_root->fIsEnabled();
}
} // namespace KEL
