#pragma once
// One widget tree under an invisible root (id 0), offered as one screen: the
// input passes (remembering the last event), drawing, adding, removing and
// finding objects, and moving, showing or switching off everything at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/kc_vector2.h"
#include "engine/gui/kc_gui_object.h"

namespace KEL
{
class KC_GUI_CONTAINER
{
  public:
    KC_GUI_CONTAINER();
    // Deletes the root with every object, then the callbacks it keeps.
    ~KC_GUI_CONTAINER();
    KC_GUI_CONTAINER(const KC_GUI_CONTAINER&) = delete;
    KC_GUI_CONTAINER& operator=(const KC_GUI_CONTAINER&) = delete;

    // Each runs its pass on the root and remembers the result, none included.
    KC_GUI_EVENT* fUpdate();
    KC_GUI_EVENT* fRelease();
    KC_GUI_EVENT* fPress();
    KC_GUI_EVENT* fHover();
    void fDraw();

    // The container owns the object from then on.
    void fAddObject(KC_GUI_OBJECT* object);
    // Deletes every object and every callback the container keeps.
    void fClear();
    // Callbacks made for this screen's widgets (the GUI loader's named ones):
    // the widgets use them and never delete them, so the screen frees them
    // when it is cleared or goes.
    void fKeepCallback(std::unique_ptr<KC_CALLBACK> callback);
    size_t fGetKeptCallbackCount() const { return m_kept_callbacks.size(); }
    void fRemoveObjectById(int32_t id);
    void fRemoveObject(KC_GUI_OBJECT* object);
    KC_GUI_OBJECT* fFindObject(int32_t id);
    int32_t fGetObjectEventCode(int32_t id);

    // Of the last pass's event; 0 when it reported none.
    int32_t fGetEventId() const;
    int32_t fGetEventCode() const;
    KC_GUI_EVENT* fGetLastEvent() const { return m_last_event; }
    // A widget being deleted calls this, so that no removed widget's event is remembered.
    void fForgetEvent(const KC_GUI_EVENT* event);

    void fSetPosition(float x, float y, float z);
    KC_VECTOR2 fGetPosition() const;
    void fMoveBy(float dx, float dy);
    void fSetSize(int32_t width, int32_t height);
    void fSetVisible(bool visible);
    void fSetEnabled(bool enabled);
    bool fIsEnabled() const;
    KC_GUI_OBJECT* fGetRoot() const { return m_root.get(); }

  private:
    KC_GUI_EVENT* fRemember(KC_GUI_EVENT* event) { return m_last_event = event; }

    KC_GUI_EVENT* m_last_event = nullptr;
    std::vector<std::unique_ptr<KC_CALLBACK>> m_kept_callbacks;
    std::unique_ptr<KC_GUI_OBJECT> m_root; // last, so that it goes first
};
} // namespace KEL
