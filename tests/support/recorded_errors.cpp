#include "support/recorded_errors.h"

#include "engine/core/kc_callback.h"

namespace TEST_SUPPORT
{
RECORDED_ERRORS::RECORDED_ERRORS()
    : m_hook(std::make_unique<KEL::KC_CALLBACK>(&RECORDED_ERRORS::fRecord, "recorded errors", this)),
      m_replaced(kcON_ERROR)
{
    kcON_ERROR = m_hook.get();
}

RECORDED_ERRORS::~RECORDED_ERRORS()
{
    if (kcON_ERROR == m_hook.get())
        kcON_ERROR = m_replaced;
}

// The engine fires the hook without an argument: the hook passes on its user, the recorder.
void RECORDED_ERRORS::fRecord(intptr_t recorder)
{
    reinterpret_cast<RECORDED_ERRORS*>(recorder)->m_messages.push_back(kcMESSAGE);
}
} // namespace TEST_SUPPORT
