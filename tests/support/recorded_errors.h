#pragma once
// While it lives, the engine's error hook records the message of every error
// it is fired for; the hook it replaced comes back when it goes. One at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KEL
{
class KC_CALLBACK;
}

namespace TEST_SUPPORT
{
class RECORDED_ERRORS
{
  public:
    RECORDED_ERRORS();
    ~RECORDED_ERRORS();
    RECORDED_ERRORS(const RECORDED_ERRORS&) = delete;
    RECORDED_ERRORS& operator=(const RECORDED_ERRORS&) = delete;

    // The messages in the order the errors came.
    const std::vector<std::string>& fMessages() const { return m_messages; }
    void fClear() { m_messages.clear(); }

  private:
    static void fRecord(intptr_t recorder);

    std::unique_ptr<KEL::KC_CALLBACK> m_hook;
    KEL::KC_CALLBACK* m_replaced = nullptr;
    std::vector<std::string> m_messages;
};
} // namespace TEST_SUPPORT
