/*
 * Starts the game binary from the build folder with posix_spawn, pipes its stdout and stderr back,
 * and gathers what it writes while a test waits. Stdout is split into lines, and waits scan them
 * in order through the m_seen cursor, so each line is looked at once and later waits only look
 * further on; stderr is kept as one string. The waits for a line and for the exit poll both pipes
 * for the time left. The destructor kills and reaps a child that fWaitForExit never reaped, then
 * closes the read ends that are still open.
 */
#include "started_program.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// The text before the first '=', or the whole entry when it has none, since find then gives npos
// and substr takes everything.
std::string fName(const std::string& entry)
{
    return entry.substr(0, entry.find('='));
}

bool fIsRemoved(const std::string& name, const std::vector<std::string>& removed)
{
    for (const std::string& gone : removed)
    {
        // A removed name ending in '*' matches every name with that prefix, so "ALSOFT_*" would
        // drop ALSOFT_DRIVERS; any other name must match exactly.
        const bool prefix = !gone.empty() && gone.back() == '*';
        if (prefix ? name.rfind(gone.substr(0, gone.size() - 1), 0) == 0 : name == gone)
            return true;
    }
    return false;
}

// The test's own environment without the removed names and the replaced ones, then the extra entries.
std::vector<std::string> fChildEnvironment(const std::vector<std::string>& extra,
                                           const std::vector<std::string>& removed)
{
    // Names set by the extra entries are dropped from the inherited ones, so "HOME=/tmp/x"
    // replaces the test's HOME instead of sitting beside it.
    std::vector<std::string> replaced;
    for (const std::string& entry : extra)
        replaced.push_back(fName(entry));
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry)
    {
        const std::string text = *entry;
        const std::string name = fName(text);
        if (!fIsRemoved(name, removed) && !fIsRemoved(name, replaced))
            env.push_back(text);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Appends what the stream holds; false (and the stream closed) at its end.
bool fReadInto(int& fd, std::string& text)
{
    char chunk[4096];
    const ssize_t count = read(fd, chunk, sizeof chunk);
    // End of stream and a read error are treated alike: the descriptor is closed and set to -1,
    // which poll then ignores.
    if (count <= 0)
    {
        close(fd);
        fd = -1;
        return false;
    }
    text.append(chunk, static_cast<size_t>(count));
    return true;
}
} // namespace

STARTED_PROGRAM::STARTED_PROGRAM(const std::vector<std::string>& environment,
                                 const std::vector<std::string>& removed, const std::string& folder)
{
    int out[2], err[2];
    if (pipe(out) != 0)
        return;
    if (pipe(err) != 0)
    {
        close(out[0]);
        close(out[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // The child keeps no read end of either pipe open.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<std::string> env = fChildEnvironment(environment, removed);
    // envp points into the strings of env, so env has to live until posix_spawn has returned.
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = std::string(VAVADID_TEST_BUILD_DIR) + "/vavadid";
    char* argv[] = {path.data(), nullptr};
    // On failure m_pid becomes -1, which the waits and the destructor treat as no child.
    if (posix_spawn(&m_pid, path.c_str(), &actions, nullptr, argv, envp.data()) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write ends are closed so that the pipes reach end of file once the child's
    // copies are closed.
    close(out[1]);
    close(err[1]);
    m_out = out[0];
    m_err = err[0];
}

STARTED_PROGRAM::~STARTED_PROGRAM()
{
    if (m_pid > 0 && !m_reaped)
    {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0)
        close(m_out);
    if (m_err >= 0)
        close(m_err);
}

bool STARTED_PROGRAM::fWaitForLine(const std::string& wanted, std::chrono::seconds timeout)
{
    return fWaitForLineWhere([&wanted](const std::string& line) { return line == wanted; }, timeout);
}

std::string STARTED_PROGRAM::fWaitForLineMatching(const std::function<bool(const std::string&)>& test,
                                                  std::chrono::seconds timeout)
{
    // After a successful wait m_seen is one past the matching line, so m_seen - 1 indexes it; an
    // empty string on timeout.
    return fWaitForLineWhere(test, timeout) ? m_lines[m_seen - 1] : std::string();
}

bool STARTED_PROGRAM::fWaitForLineWhere(const std::function<bool(const std::string&)>& test,
                                        std::chrono::seconds timeout)
{
    const auto deadline = CLOCK::now() + timeout;
    for (;;)
    {
        // Lines that were checked and did not match are used up as well, so a later wait never
        // sees them.
        for (; m_seen < m_lines.size(); ++m_seen)
            if (test(m_lines[m_seen]))
            {
                ++m_seen;
                return true;
            }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - CLOCK::now()).count();
        // Once stdout has ended no further line can come. Otherwise poll waits at most the time
        // left: with a 5 s timeout and 3 s gone, that is 2000 ms.
        if (m_out < 0 || left < 0)
            return false;
        fReadSome(static_cast<int>(left));
    }
}

void STARTED_PROGRAM::fAskToEnd()
{
    if (m_pid > 0)
        kill(m_pid, SIGTERM);
}

int STARTED_PROGRAM::fWaitForExit(std::chrono::seconds timeout)
{
    const auto deadline = CLOCK::now() + timeout;
    while (m_pid > 0 && CLOCK::now() < deadline)
    {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid)
        {
            m_reaped = true;
            // After reaping, whatever is still buffered is drained; fReadSome(0) returns false as
            // soon as nothing is ready.
            while (fReadSome(0))
            {
            }
            // A normal exit gives 0 to 255, so exit(-1) reads as 255. A signal gives -1000 minus
            // its number, so SIGKILL (9) gives -1009.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - WTERMSIG(status);
        }
        fReadSome(20); // also the pause between two looks
    }
    return kcKILLED;
}

std::string STARTED_PROGRAM::fOutput() const
{
    std::string all;
    for (const std::string& line : m_lines)
        all += line + "\n";
    return all + m_partial_line;
}

bool STARTED_PROGRAM::fReadSome(int wait_ms)
{
    pollfd pollers[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};
    if (poll(pollers, 2, wait_ms) <= 0)
        return false;
    bool came = false;
    // POLLHUP and POLLERR also lead to a read, so a pipe that has ended gets closed instead of
    // being reported again.
    if (pollers[1].revents & (POLLIN | POLLHUP | POLLERR))
        came = fReadInto(m_err, m_errors) || came;
    if (pollers[0].revents & (POLLIN | POLLHUP | POLLERR))
    {
        came = fReadInto(m_out, m_partial_line) || came;
        fSplitLines();
    }
    return came;
}

void STARTED_PROGRAM::fSplitLines()
{
    // A trailing piece without '\n' stays in m_partial_line until the rest of it arrives.
    for (size_t end; (end = m_partial_line.find('\n')) != std::string::npos;)
    {
        m_lines.push_back(m_partial_line.substr(0, end));
        m_partial_line.erase(0, end + 1);
    }
}

void STARTED_PROGRAM_TEST::SetUp()
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "the program needs a display (scripts/test runs these under Xvfb)";
    if (!std::filesystem::exists(std::string(VAVADID_TEST_BUILD_DIR) + "/Resources/game.xml"))
        GTEST_SKIP() << "the generated resources are missing (build the resources target)";
}

size_t fTimes(const std::string& text, const std::string& part)
{
    size_t times = 0;
    // Matches are counted without overlap because the search resumes after each one, so "aa" is
    // found twice in "aaaa", not three times.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++times;
    return times;
}
