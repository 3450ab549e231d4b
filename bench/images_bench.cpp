// Decoding every picture the game ships, PNG and JPEG apart, as the renderer
// decodes them before upload (KC_IMAGE, BGRA out). The pictures are read once,
// before the timing, from Resources/ of the folder it runs in (scripts/bench
// runs it in the build folder): its folders and its password archives, opened
// with the passwords the game registers them with. Counters: pictures, their
// pixels, and the time per picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "engine/render/kc_image.h"
#include "engine/resources/kc_zip_archive.h"

namespace
{
namespace fs = std::filesystem;

bool fIsPicture(const std::string& name, const std::string& extension)
{
    return name.size() > extension.size() &&
           name.compare(name.size() - extension.size(), std::string::npos, extension) == 0;
}

std::string fReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void fReadArchive(const fs::path& path, const std::string& password, const std::string& extension,
                  std::vector<std::string>& pictures)
{
    KEL::KC_ZIP_ARCHIVE archive(path.string());
    std::vector<std::string> members;
    archive.fListMembers(members);
    for (const std::string& member : members)
    {
        char* bytes = nullptr;
        int32_t size = 0;
        if (!fIsPicture(member, extension) || archive.fReadMember(member, password, bytes, size) != 1)
            continue;
        pictures.emplace_back(bytes, size_t(size));
        std::free(bytes);
    }
}

// Every picture with the extension, its bytes in the order of their paths.
std::vector<std::string> fPicturesOfTheGame(const std::string& extension)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator("Resources"))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> pictures;
    for (const fs::path& file : files)
    {
        const std::string name = fs::relative(file, "Resources").generic_string();
        const auto archive = std::find_if(BENCH::fArchives().begin(), BENCH::fArchives().end(),
                                          [&name](const auto& entry) { return entry.first == name; });
        if (archive != BENCH::fArchives().end())
            fReadArchive(file, archive->second, extension, pictures);
        else if (fIsPicture(file.filename().string(), extension))
            pictures.push_back(fReadFile(file));
    }
    return pictures;
}

void fDecodeAll(benchmark::State& state, const std::string& extension)
{
    const std::vector<std::string> pictures = fPicturesOfTheGame(extension);
    if (pictures.empty())
    {
        state.SkipWithError("no picture found: run it in the build folder, beside Resources/");
        return;
    }
    int64_t pixels = 0;
    for (auto _ : state)
    {
        pixels = 0;
        for (const std::string& bytes : pictures)
        {
            KEL::KC_IMAGE image;
            if (!image.fDecode(bytes.data(), bytes.size(), 16384))
                state.SkipWithError("a picture of the game did not decode");
            pixels += int64_t(image.m_width) * image.m_height;
            benchmark::DoNotOptimize(image.fGetPixels());
        }
    }
    state.counters["pictures"] = double(pictures.size());
    state.counters["megapixels"] = double(pixels) / 1e6;
    state.counters["per_picture"] = benchmark::Counter(
        double(pictures.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DecodeEveryPngOfTheGame(benchmark::State& state)
{
    fDecodeAll(state, ".png");
}
void BM_DecodeEveryJpegOfTheGame(benchmark::State& state)
{
    fDecodeAll(state, ".jpg");
}

BENCHMARK(BM_DecodeEveryPngOfTheGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeEveryJpegOfTheGame)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
