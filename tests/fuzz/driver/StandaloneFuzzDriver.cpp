// A small stand-in for libFuzzer's main, so every fuzz target also builds with GCC and runs
// for a bounded, repeatable budget under CTest: each seed input is run as it is, then
// `-runs` inputs made from the seeds by a few random edits (bit flips, byte changes,
// inserted or removed spans, copied spans, cut ends, boundary 32-bit values).
//   fuzzrun_<target> [-runs=N] [-seed=S] [-max_len=L] <seed file or folder>...
// A crash or a sanitizer report ends the process, and the printed run number with the seed
// repeats it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size);

namespace {

struct Rng {
    uint64_t state;
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<uint32_t>(state >> 11);
    }
    std::size_t below(std::size_t n) { return n ? next() % n : 0; }
};

bool readFile(const std::filesystem::path& path, std::size_t maxLen, std::vector<unsigned char>& out)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    unsigned char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0 && out.size() < maxLen) out.insert(out.end(), buffer, buffer + got);
    std::fclose(f);
    if (out.size() > maxLen) out.resize(maxLen);
    return true;
}

void mutate(std::vector<unsigned char>& data, Rng& rng, std::size_t maxLen)
{
    static const uint32_t kBoundaries[] = {0u, 1u, 0xffffffffu, 0x7fffffffu, 0x80000000u, 0xffu, 0x100u, 0x10000u};
    int edits = 1 + static_cast<int>(rng.below(4));
    for (int e = 0; e < edits; ++e) {
        std::size_t n = data.size();
        switch (rng.below(8)) {
        case 0:
            if (n) data[rng.below(n)] ^= static_cast<unsigned char>(1u << rng.below(8));
            break;
        case 1:
            if (n) data[rng.below(n)] = static_cast<unsigned char>(rng.next());
            break;
        case 2: {  // insert random bytes
            std::size_t at = rng.below(n + 1), count = 1 + rng.below(16);
            std::vector<unsigned char> bytes(count);
            for (auto& b : bytes) b = static_cast<unsigned char>(rng.next());
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin(), bytes.end());
            break;
        }
        case 3: {  // remove a span
            if (!n) break;
            std::size_t at = rng.below(n), count = 1 + rng.below(std::min<std::size_t>(n - at, 64));
            data.erase(data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + count));
            break;
        }
        case 4: {  // copy a span elsewhere
            if (!n) break;
            std::size_t from = rng.below(n), count = 1 + rng.below(std::min<std::size_t>(n - from, 64));
            std::vector<unsigned char> span(data.begin() + static_cast<std::ptrdiff_t>(from),
                                            data.begin() + static_cast<std::ptrdiff_t>(from + count));
            std::size_t at = rng.below(n + 1);
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), span.begin(), span.end());
            break;
        }
        case 5:  // cut the end
            if (n) data.resize(rng.below(n));
            break;
        default: {  // a boundary value as 4 little-endian bytes
            if (n < 4) break;
            uint32_t v = kBoundaries[rng.below(sizeof kBoundaries / sizeof kBoundaries[0])];
            std::size_t at = rng.below(n - 3);
            for (int i = 0; i < 4; ++i) data[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
            break;
        }
        }
    }
    if (data.size() > maxLen) data.resize(maxLen);
}

} // namespace

int main(int argc, char** argv)
{
    long runs = 1000;
    uint64_t seed = 1;
    std::size_t maxLen = 1 << 20;
    std::vector<std::vector<unsigned char>> seeds;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strncmp(arg, "-runs=", 6) == 0) runs = std::atol(arg + 6);
        else if (std::strncmp(arg, "-seed=", 6) == 0) seed = std::strtoull(arg + 6, nullptr, 10);
        else if (std::strncmp(arg, "-max_len=", 9) == 0) maxLen = std::strtoull(arg + 9, nullptr, 10);
        else if (arg[0] == '-') std::fprintf(stderr, "ignoring option %s\n", arg);
        else {
            std::error_code ec;
            std::filesystem::path path(arg);
            std::vector<std::filesystem::path> files;
            if (std::filesystem::is_directory(path, ec)) {
                for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec))
                    if (entry.is_regular_file(ec)) files.push_back(entry.path());
            } else if (std::filesystem::is_regular_file(path, ec)) {
                files.push_back(path);
            } else {
                std::fprintf(stderr, "no seed at %s\n", arg);
            }
            std::sort(files.begin(), files.end());
            for (const auto& file : files) {
                std::vector<unsigned char> bytes;
                if (readFile(file, maxLen, bytes)) seeds.push_back(std::move(bytes));
            }
        }
    }
    seeds.emplace_back();  // the empty input is always a seed

    std::printf("%zu seeds, %ld runs, seed %llu\n", seeds.size(), runs, static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    for (const auto& input : seeds) LLVMFuzzerTestOneInput(input.data(), input.size());
    Rng rng{seed * 0x9E3779B97F4A7C15ull + 1};
    std::vector<unsigned char> input;
    for (long run = 0; run < runs; ++run) {
        input = seeds[rng.below(seeds.size())];
        mutate(input, rng, maxLen);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("done: %ld runs without a failure\n", runs);
    return 0;
}
