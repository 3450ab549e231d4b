#pragma once
// The node of every widget tree and the base of every widget. The toolkit
// polls: once per update tick the tree's owner runs the update, press, release
// and hover passes; each widget reads the input state itself, and a pass ends
// at the first widget that reports an event. Children are asked before their
// parent (earlier children first) and drawn after it (later children on top).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/kc_vector2.h"
#include "engine/core/ks_transform3.h"

namespace KEL
{
class KC_CALLBACK;
class KC_GUI_CONTAINER;
class KS_TRANSFORM3;
class KC_TEXTURE;
class KC_SPRITE;
class KC_HIT_SHAPE;

// What the last reaction of a widget reported.
enum KC_GUI_EVENT_CODE : int32_t
{
    kcGUI_EVENT_NONE = 0,
    kcGUI_EVENT_FOCUS = 2, // takes the focus like a press; no widget writes it
    kcGUI_EVENT_ENTER = 3,
    kcGUI_EVENT_LEAVE = 4,
    kcGUI_EVENT_DOWN = 7,
    kcGUI_EVENT_UP = 8,
    kcGUI_EVENT_GRAB = 9,
    kcGUI_EVENT_CHANGED = 10,
    kcGUI_EVENT_ACTIVE = 11,
};

// Written by the widget classes into m_kind; nothing reads it.
enum KC_GUI_KIND : int32_t
{
    kcGUI_KIND_NONE = -1,
    kcGUI_KIND_BUTTON = 0,
    kcGUI_KIND_CHECKBOX = 1,
    kcGUI_KIND_TEXTBOX = 2,
    kcGUI_KIND_LINEBOX = 3,
    kcGUI_KIND_PROGRESS_BAR = 4,
    kcGUI_KIND_ANIMATION_BAR = 5,
    kcGUI_KIND_PANEL = 6,
    kcGUI_KIND_LABEL = 7,
    kcGUI_KIND_IMAGE = 8,
    kcGUI_KIND_SLIDER = 10,
    kcGUI_KIND_SLIDER12 = 11,
    kcGUI_KIND_WLABEL = 12,
    kcGUI_KIND_LISTBOX = 13,
};

// The widget's id and its last event code; the passes return a pointer to it.
struct KC_GUI_EVENT
{
    int32_t m_id = 0;
    int32_t m_code = 0;
};

class KC_GUI_OBJECT
{
  public:
    explicit KC_GUI_OBJECT(int32_t id);
    // Deletes the children still linked (owners normally clear them first),
    // the widget's own transform, and tells the container to forget the
    // widget's event when it was the last one reported.
    virtual ~KC_GUI_OBJECT();
    KC_GUI_OBJECT(const KC_GUI_OBJECT&) = delete;
    KC_GUI_OBJECT& operator=(const KC_GUI_OBJECT&) = delete;

    // Reactions of one widget; each returns its event when it reported one.
    virtual KC_GUI_EVENT* fOnUpdate() { return nullptr; }
    virtual KC_GUI_EVENT* fOnRelease() { return nullptr; }
    virtual KC_GUI_EVENT* fOnPress() { return nullptr; }
    virtual KC_GUI_EVENT* fOnHover() { return nullptr; }
    virtual void fDraw() {}
    // Relative to the parent's transform.
    virtual void fSetPosition(float x, float y, float z);
    virtual void fSetSize(int32_t width, int32_t height);
    virtual float fGetWidth() { return 0.0f; }
    virtual float fGetHeight() { return 0.0f; }

    // The passes over this subtree.
    KC_GUI_EVENT* fUpdateTree();
    KC_GUI_EVENT* fReleaseTree();
    KC_GUI_EVENT* fPressTree();
    KC_GUI_EVENT* fHoverTree();
    void fDrawTree();

    void fAddChild(KC_GUI_OBJECT* child);
    void fInsertChild(KC_GUI_OBJECT* child, int32_t index);
    // Deletes every descendant; this node stays.
    void fClearChildren();
    // Deletes the first widget with the id (or the pointer) below this node, with its subtree.
    void fRemoveChildById(int32_t id);
    void fRemoveChild(KC_GUI_OBJECT* widget);
    // Pre-order search of the descendants; never this node.
    KC_GUI_OBJECT* fFindById(int32_t id);
    // The found descendant's last event code, 0 when there is none.
    int32_t fGetChildEventCode(int32_t id);
    const std::vector<KC_GUI_OBJECT*>& fGetChildren() const { return m_children; }
    KC_GUI_OBJECT* fGetParent() const { return m_parent; }
    KC_GUI_CONTAINER* fGetOwner() const { return m_owner; }
    // The owner of this node and its whole subtree.
    void fSetOwner(KC_GUI_CONTAINER* owner);

    void fSetVisible(bool visible) { m_visible = visible; }
    bool fIsVisible() const { return m_visible; }
    void fSetEnabled(bool enabled) { m_enabled = enabled; }
    bool fIsEnabled() const { return m_enabled; }
    // This node and every descendant.
    void fSetFocus(bool focused);
    bool fIsFocused() const { return m_focused; }
    void fSetId(int32_t id) { m_event.m_id = id; }
    int32_t fGetId() const { return m_event.m_id; }
    int32_t fGetEventCode() const { return m_event.m_code; }
    int32_t fGetKind() const { return m_kind; }
    KC_GUI_EVENT* fGetEvent() { return &m_event; }

    KS_TRANSFORM3* fGetTransform() const { return m_transform.get(); }
    KC_VECTOR2 fGetPosition() const;
    void fMoveBy(float dx, float dy);
    float fGetAngle() const;

    void fSetOnEnter(KC_CALLBACK* callback) { m_on_enter = callback; }
    void fSetOnLeave(KC_CALLBACK* callback) { m_on_leave = callback; }
    void fSetOnDown(KC_CALLBACK* callback) { m_on_down = callback; }
    void fSetOnUp(KC_CALLBACK* callback) { m_on_up = callback; }
    KC_CALLBACK* fGetOnEnter() const { return m_on_enter; }
    KC_CALLBACK* fGetOnLeave() const { return m_on_leave; }
    KC_CALLBACK* fGetOnDown() const { return m_on_down; }
    KC_CALLBACK* fGetOnUp() const { return m_on_up; }

  protected:
    // Fires a callback with this widget as its argument; a null one does nothing.
    void fFire(const KC_CALLBACK* callback);
    // The end of every overriding reaction: the event when a code was set.
    KC_GUI_EVENT* fReport() { return m_event.m_code != 0 ? &m_event : nullptr; }
    // Hands a texture the widget held back to the loader through kcON_RELEASE_IMAGE.
    static void fReleaseImage(KC_TEXTURE* texture);
    // The renderer's default texture; null without a renderer.
    static KC_TEXTURE* fDefaultTexture();
    // The input state, read when a reaction runs; with no input state every
    // key is up and the pointer is far outside every widget.
    static float fMouseX();
    static float fMouseY();
    static int fKey(int code);
    static bool fKeyPressed(int code) { return fKey(code) == 1; }
    static bool fKeyReleased(int code) { return fKey(code) == -1; }

    int32_t m_kind = kcGUI_KIND_NONE;
    KC_GUI_EVENT m_event;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_focused = false;
    std::unique_ptr<KS_TRANSFORM3> m_transform;
    KC_GUI_CONTAINER* m_owner = nullptr;
    KC_GUI_OBJECT* m_parent = nullptr;
    std::vector<KC_GUI_OBJECT*> m_children; // owned
    KC_CALLBACK* m_on_enter = nullptr;      // the callbacks are not owned
    KC_CALLBACK* m_on_leave = nullptr;
    KC_CALLBACK* m_on_down = nullptr;
    KC_CALLBACK* m_on_up = nullptr;

  private:
    using REACTION = KC_GUI_EVENT* (KC_GUI_OBJECT::*)();
    KC_GUI_EVENT* fRunPass(REACTION reaction);
    void fLink(KC_GUI_OBJECT* child);
    void fDelete(KC_GUI_OBJECT* child);
    template <typename MATCH> bool fRemoveMatching(MATCH match);
};
} // namespace KEL
