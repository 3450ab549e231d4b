// Loading 500 small files by name, from a folder repository and from a
// password-protected ZIP archive (written with Info-ZIP's zip -P), through the
// same loader calls the game makes. Reports the time per file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/kc_result.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_resource_loader.h"

namespace
{
// Builds 500 small XML files once, both loose in a folder and zipped with the password "bench",
// then times loading all of them by name through a new resource loader each iteration, from the
// folder and from the archive. fResources creates the files on its first call, which comes before
// either timing loop, so the setup is never timed. Both benchmarks load the same names and so read
// the same bytes.
constexpr int kFiles = 500;

struct BENCH_RESOURCES
{
    std::string m_root;
    std::vector<std::string> m_names;

    BENCH_RESOURCES()
    {
        char pattern[] = "/tmp/vavadid-bench-XXXXXX";
        m_root = mkdtemp(pattern);
        // The file system is first obtained while the temporary root is the current folder, and
        // the previous folder is restored right after; its m_resources_folder then decides where
        // the files are written.
        std::filesystem::path saved = std::filesystem::current_path();
        std::filesystem::current_path(m_root);
        KEL::KC_FILE_SYSTEM* fileSystem = KEL::KC_FILE_SYSTEM::fGetFileSystem();
        std::filesystem::current_path(saved);
        std::string folder = fileSystem->m_resources_folder + "files";
        std::filesystem::create_directories(folder);
        for (int i = 0; i < kFiles; ++i)
        {
            std::string name = "item" + std::to_string(i) + ".xml";
            std::ofstream file(folder + "/" + name, std::ios::binary);
            // 1 to 4 KB of text, a typical small description file.
            for (int line = 0; line < 20 + (i % 60); ++line)
                file << "<entry id=\"" << line << "\" value=\"" << (i * 31 + line) % 997 << "\"/>\n";
            m_names.push_back(name);
        }
        // The archive is written beside the files folder, with -X leaving out extra file
        // attributes. If zip fails the process aborts, because the archive benchmark cannot run
        // without it.
        std::string command = "cd '" + folder + "' && zip -q -X -P bench ../files.zip *.xml";
        if (std::system(command.c_str()) != 0)
            std::abort();
    }
    ~BENCH_RESOURCES() { std::filesystem::remove_all(m_root); }
};

BENCH_RESOURCES& fResources()
{
    static BENCH_RESOURCES resources;
    return resources;
}

void fLoadAll(benchmark::State& state, const char* repository, const char* password)
{
    BENCH_RESOURCES& resources = fResources();
    for (auto _ : state)
    {
        // A fresh loader each iteration, so registering the repository is timed along with the 500
        // loads.
        KEL::KC_RESOURCE_LOADER loader;
        if (loader.fAddRepository(repository, password) != KEL::KC_RESULT_OK)
            state.SkipWithError("repository not registered");
        for (const std::string& name : resources.m_names)
            if (loader.fLoadByteBuffer(name) != KEL::KC_RESULT_OK)
                state.SkipWithError("file not loaded");
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
    // This is an inverted per-file rate: a 10 ms iteration reports 10 ms / 500 = 20 µs per file.
    state.counters["per_file"] =
        benchmark::Counter(static_cast<double>(kFiles),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LoadFromFolder(benchmark::State& state)
{
    fLoadAll(state, "files", "");
}
void BM_LoadFromPasswordZip(benchmark::State& state)
{
    fLoadAll(state, "files.zip", "bench");
}

BENCHMARK(BM_LoadFromFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromPasswordZip)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
