#pragma once
// The real program as a child process of an end-to-end test: started in a
// folder of the test's choosing with an environment of its choosing, its
// standard output read line by line and its standard error gathered, both
// read while the test waits so that neither pipe can fill and stall it.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class STARTED_PROGRAM
{
  public:
    static constexpr std::chrono::seconds kcSTEP_TIMEOUT{20};
    // fWaitForExit's answer for a program that did not end in time and had to be killed.
    static constexpr int kcKILLED = -1000;

    // environment: NAME=VALUE entries, each replacing the inherited entry of that name.
    // removed: inherited names left out; one ending in '*' leaves out every name that begins so.
    // folder: where the program starts (the folder that holds Resources/); empty: the build folder.
    STARTED_PROGRAM(const std::vector<std::string>& environment, const std::vector<std::string>& removed,
                    const std::string& folder = std::string());
    ~STARTED_PROGRAM();
    STARTED_PROGRAM(const STARTED_PROGRAM&) = delete;
    STARTED_PROGRAM& operator=(const STARTED_PROGRAM&) = delete;

    // The child's id; -1 when it could not be started.
    pid_t fPid() const { return m_pid; }

    // Reads the standard output until a line equal to the given one arrives; false when the
    // output ends or the time runs out first.
    bool fWaitForLine(const std::string& wanted, std::chrono::seconds timeout = kcSTEP_TIMEOUT);
    // The same for the first new line that passes the test; that line, or empty.
    std::string fWaitForLineMatching(const std::function<bool(const std::string&)>& test,
                                     std::chrono::seconds timeout = kcSTEP_TIMEOUT);

    // Asks the program to end as the desktop does at log-out (SDL turns it into a quit).
    void fAskToEnd();
    // Waits for the program to end: its exit status, -1000 - the signal when a signal ended it,
    // or kcKILLED when it had to be killed.
    int fWaitForExit(std::chrono::seconds timeout = kcSTEP_TIMEOUT);

    // The standard output read so far, a line each.
    std::string fOutput() const;
    const std::string& fErrors() const { return m_errors; }
    // Both, for the messages of a failed check and for texts that may come on either.
    std::string fOutputAndErrors() const { return fOutput() + m_errors; }

  private:
    using CLOCK = std::chrono::steady_clock;

    bool fWaitForLineWhere(const std::function<bool(const std::string&)>& test, std::chrono::seconds timeout);
    // Reads what either stream holds, waiting up to wait_ms for something; false when nothing came.
    bool fReadSome(int wait_ms);
    void fSplitLines();

    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_out = -1; // -1 once the stream has ended
    int m_err = -1;
    std::string m_partial_line;
    std::string m_errors;
    std::vector<std::string> m_lines;
    size_t m_seen = 0; // the lines the waits have looked at
};

// A test that starts the program from a folder of the build's resources:
// skipped, with the reason, where there is no display or no resources.
class STARTED_PROGRAM_TEST : public testing::Test
{
  protected:
    void SetUp() override;
};

// How often the part stands in the text.
size_t fTimes(const std::string& text, const std::string& part);
