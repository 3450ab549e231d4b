#pragma once
// A behaviour that walks a list of resource names, one name per update
// message, looking each up in a loader of its own, and shows its progress on
// a progress widget when it has one. It answers 1 to every message, so its
// owner never deletes it for having finished; it rests once the last name is
// taken.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/kc_callback.h"
#include "engine/scene/kc_base.h"

namespace KEL
{
class KC_BASEPROGRESS;
class KC_RESOURCE_LOADER;

class KC_PRELOAD : public KC_BASE
{
  public:
    // progress may be null; it is not owned.
    KC_PRELOAD(const std::vector<std::string>& names, KC_BASEPROGRESS* progress);
    ~KC_PRELOAD() override;

    // Sets the widget's range to the number of names and makes the own loader.
    int fStart();
    // Takes one name; the finish hook fires in the step that takes the last
    // one. An empty list finishes on the first step without reading a name.
    int fUpdate();
    void fDraw();
    int message(int number, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;

    int fGetIndex() const { return m_index; }
    bool fIsFinished() const { return m_update_level == 0; }
    KC_RESOURCE_LOADER* fGetLoader() const { return m_loader.get(); }

    int32_t m_index = 0;
    KC_CALLBACK* m_finish_hook = nullptr; // no operation of the class sets it
    std::vector<std::string> m_names;
    KC_BASEPROGRESS* m_progress;

  private:
    void fFinish();

    std::unique_ptr<KC_RESOURCE_LOADER> m_loader;
};
} // namespace KEL
