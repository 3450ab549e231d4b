/*
 * Implements the widget tree node. Each pass goes through fRunPass with a pointer to one reaction:
 * it walks the enabled subtree depth first, asks children before the node itself, and stops at the
 * first event. On the way back up it sets focus along the path to the reporting widget. Linking a
 * child sets its parent, parents its transform to this node's transform, and gives its subtree
 * this node's owner. Removing a child deletes it together with its subtree. The static helpers
 * read the global input state and renderer, and return fixed fallbacks when either is absent.
 */
#include "engine/gui/kc_gui_object.h"

#include <algorithm>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_input.h"
#include "engine/core/ks_transform3.h"
#include "engine/gui/kc_gui_container.h"
#include "engine/render/kc_render_device.h"

namespace KEL
{
namespace
{
// Codes whose event focuses the path from the root to the reporting widget.
bool fTakesFocus(int32_t code)
{
    // ENTER, LEAVE, GRAB and CHANGED pass up the tree without changing any focus.
    return code == kcGUI_EVENT_FOCUS || code == kcGUI_EVENT_DOWN || code == kcGUI_EVENT_UP ||
           code == kcGUI_EVENT_ACTIVE;
}

// Far outside any widget when there is no input state.
constexpr float kcNO_MOUSE = -1.0e9f;
} // namespace

// The transform exists for the whole life of the widget, because children's transforms are
// parented to it in fLink; the event code starts at 0, so nothing is reported before a reaction
// runs.
KC_GUI_OBJECT::KC_GUI_OBJECT(int32_t id) : m_transform(std::make_unique<KS_TRANSFORM3>())
{
    m_event.m_id = id;
}

KC_GUI_OBJECT::~KC_GUI_OBJECT()
{
    // The subtree is deleted before the owner is told to forget this event.
    fClearChildren();
    if (m_owner)
        m_owner->fForgetEvent(&m_event);
}

void KC_GUI_OBJECT::fSetPosition(float x, float y, float z)
{
    m_transform->fSetPosition(x, y, z);
}

void KC_GUI_OBJECT::fSetSize(int32_t, int32_t) {}

// One pass at this node: a disabled node hides its subtree; the first child
// subtree that reports ends the pass, else this node's own reaction answers.
KC_GUI_EVENT* KC_GUI_OBJECT::fRunPass(REACTION reaction)
{
    if (!m_enabled)
        return nullptr;
    for (KC_GUI_OBJECT* child : m_children)
    {
        if (child == nullptr)
            continue;
        KC_GUI_EVENT* event = child->fRunPass(reaction);
        if (event == nullptr)
            continue;
        // This runs at every level as the event returns, so every ancestor up to the root is
        // focused. Example: root→A→B, B reports DOWN: A focuses and unfocuses A's other children,
        // then root focuses and unfocuses A's siblings. The reporting child keeps whatever focus
        // its own reaction set.
        if (fTakesFocus(event->m_code))
        {
            m_focused = true;
            for (KC_GUI_OBJECT* other : m_children)
                if (other != nullptr && other != child)
                    other->fSetFocus(false);
        }
        return event;
    }
    // The member pointer is called through this object, so the call dispatches virtually and the
    // widget's overriding reaction runs.
    return (this->*reaction)();
}

KC_GUI_EVENT* KC_GUI_OBJECT::fUpdateTree()
{
    return fRunPass(&KC_GUI_OBJECT::fOnUpdate);
}

KC_GUI_EVENT* KC_GUI_OBJECT::fReleaseTree()
{
    return fRunPass(&KC_GUI_OBJECT::fOnRelease);
}

KC_GUI_EVENT* KC_GUI_OBJECT::fPressTree()
{
    return fRunPass(&KC_GUI_OBJECT::fOnPress);
}

KC_GUI_EVENT* KC_GUI_OBJECT::fHoverTree()
{
    return fRunPass(&KC_GUI_OBJECT::fOnHover);
}

void KC_GUI_OBJECT::fDrawTree()
{
    // Only drawing checks visibility; fRunPass checks only m_enabled, so a hidden but enabled
    // widget still reacts.
    if (!m_visible)
        return;
    fDraw();
    for (KC_GUI_OBJECT* child : m_children)
        if (child != nullptr)
            child->fDrawTree();
}

void KC_GUI_OBJECT::fLink(KC_GUI_OBJECT* child)
{
    child->m_parent = this;
    // The child's position now counts from this node's transform.
    child->m_transform->fSetParent(m_transform.get());
    child->fSetOwner(m_owner);
}

void KC_GUI_OBJECT::fAddChild(KC_GUI_OBJECT* child)
{
    if (child == nullptr)
        return;
    fLink(child);
    m_children.push_back(child);
}

void KC_GUI_OBJECT::fInsertChild(KC_GUI_OBJECT* child, int32_t index)
{
    if (child == nullptr)
        return;
    fLink(child);
    // Out-of-range indices are clamped, not rejected. Example: with 4 children, index -3 inserts
    // first and index 10 appends at 4.
    const auto at = std::clamp<int32_t>(index, 0, int32_t(m_children.size()));
    m_children.insert(m_children.begin() + at, child);
}

void KC_GUI_OBJECT::fSetOwner(KC_GUI_CONTAINER* owner)
{
    m_owner = owner;
    for (KC_GUI_OBJECT* child : m_children)
        if (child != nullptr)
            child->fSetOwner(owner);
}

void KC_GUI_OBJECT::fDelete(KC_GUI_OBJECT* child)
{
    // The grandchildren go first, so the child's own destructor finds an empty list.
    child->fClearChildren();
    delete child;
}

void KC_GUI_OBJECT::fClearChildren()
{
    // Emptied first, so that a widget deleted below never sees a half-cleared list.
    std::vector<KC_GUI_OBJECT*> children;
    children.swap(m_children);
    for (KC_GUI_OBJECT* child : children)
        if (child != nullptr)
            fDelete(child);
}

// Children first in order; a child that does not match has its own subtree
// searched before the next child is looked at.
template <typename MATCH> bool KC_GUI_OBJECT::fRemoveMatching(MATCH match)
{
    for (auto it = m_children.begin(); it != m_children.end(); ++it)
    {
        KC_GUI_OBJECT* child = *it;
        if (child == nullptr)
            continue;
        if (match(child))
        {
            // The entry is erased before the delete, and the loop returns at once, so the
            // invalidated iterator is never used again.
            m_children.erase(it);
            fDelete(child);
            return true;
        }
        if (child->fRemoveMatching(match))
            return true;
    }
    return false;
}

void KC_GUI_OBJECT::fRemoveChildById(int32_t id)
{
    fRemoveMatching([id](const KC_GUI_OBJECT* child) { return child->fGetId() == id; });
}

void KC_GUI_OBJECT::fRemoveChild(KC_GUI_OBJECT* widget)
{
    if (widget == nullptr)
        return;
    fRemoveMatching([widget](const KC_GUI_OBJECT* child) { return child == widget; });
}

KC_GUI_OBJECT* KC_GUI_OBJECT::fFindById(int32_t id)
{
    for (KC_GUI_OBJECT* child : m_children)
    {
        if (child == nullptr)
            continue;
        if (child->fGetId() == id)
            return child;
        if (KC_GUI_OBJECT* found = child->fFindById(id))
            return found;
    }
    return nullptr;
}

int32_t KC_GUI_OBJECT::fGetChildEventCode(int32_t id)
{
    const KC_GUI_OBJECT* found = fFindById(id);
    // A missing widget reads as 0, the same value as kcGUI_EVENT_NONE.
    return found ? found->fGetEventCode() : 0;
}

void KC_GUI_OBJECT::fSetFocus(bool focused)
{
    m_focused = focused;
    for (KC_GUI_OBJECT* child : m_children)
        if (child != nullptr)
            child->fSetFocus(focused);
}

KC_VECTOR2 KC_GUI_OBJECT::fGetPosition() const
{
    return m_transform->fGetPosition();
}

void KC_GUI_OBJECT::fMoveBy(float dx, float dy)
{
    m_transform->fMove(dx, dy, 0.0f);
}

float KC_GUI_OBJECT::fGetAngle() const
{
    // Only the z rotation counts; the widgets are placed in a plane.
    return m_transform->m_rotation.z;
}

void KC_GUI_OBJECT::fFire(const KC_CALLBACK* callback)
{
    if (callback != nullptr)
        KC_CALLBACK::fCall(callback, reinterpret_cast<intptr_t>(this));
}

void KC_GUI_OBJECT::fReleaseImage(KC_TEXTURE* texture)
{
    // The texture's address is passed as the integer argument to the kcON_RELEASE_IMAGE callback.
    if (texture != nullptr)
        KC_CALLBACK::fCall(kcON_RELEASE_IMAGE, reinterpret_cast<intptr_t>(texture));
}

KC_TEXTURE* KC_GUI_OBJECT::fDefaultTexture()
{
    return kcRENDERER ? kcRENDERER->fGetDefaultTexture() : nullptr;
}

float KC_GUI_OBJECT::fMouseX()
{
    return kcINPUT ? float(kcINPUT->m_mouse.m_position.x) : kcNO_MOUSE;
}

float KC_GUI_OBJECT::fMouseY()
{
    return kcINPUT ? float(kcINPUT->m_mouse.m_position.y) : kcNO_MOUSE;
}

int KC_GUI_OBJECT::fKey(int code)
{
    // fKeyPressed and fKeyReleased read 1 and -1 from here; 0 means neither.
    return kcINPUT ? kcINPUT->fGetKey(code) : 0;
}
} // namespace KEL
