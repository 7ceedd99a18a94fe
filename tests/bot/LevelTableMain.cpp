// level-table: lets the level bot play every story level, without upgrades and with the
// upgraded kit, and a few endless runs, and prints a markdown table of how each went.
// Each battle runs in a process of its own (the game's shared objects are one per process),
// at most four at a time.
//
//   level-table                      the whole table
//   level-table --jobs 2             fewer battles at once
//   level-table --seeds 5            each level with five seeds (three by default)
//   level-table --level 3-5 [--upgraded] [--seed N]   one battle, one line
//   level-table --endless W [--upgraded]              one endless run of at most W waves
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "LevelBot.h"
#include "engine/Log.h"

namespace {

const char* const kUsage =
    "usage: level-table [--jobs N] [--seeds N] [--endless-waves W]   the whole table\n"
    "       level-table --level B-S [--upgraded | --maxed] [--seed N] [--minutes M] [--difficulty D]\n"
    "       level-table --endless W [--upgraded | --maxed] [--seed N] [--minutes M]\n";

// One battle of the table. The label is what the row prints and args is the command line for the
// child process; line stays empty until a worker stores runChild's answer in it.
struct Job {
    std::string label;     // "1-1", "endless"
    std::string args;      // the child's arguments
    std::string line;      // the child's result line
};

// The line a child prints for its parent: the word RESULT, then eight values parted by spaces, for
// example "RESULT won 12.3 40 2 310 25 180 0". fields() splits it by position, so the order here
// and the indexes used in main must change together, and no value may contain a space.
std::string resultLine(const levelbot::Result& r)
{
    char text[200];
    std::snprintf(text, sizeof text, "RESULT %s %.1f %.0f %d %ld %d %d %d", r.won() ? "won" : r.outcome == levelbot::Outcome::Lost ? "lost" : "timeout",
                  r.seconds, r.damageTaken, r.hurts, r.shots, r.kills, r.coins, r.wavesReached);
    return text;
}

// Plays a single battle in this process and prints its result line. Options are applied from left
// to right, so a later one replaces what an earlier one set. An unknown option, or a known one
// whose value is missing, prints the usage and returns 2 before any battle starts.
int playOne(int argc, char** argv)
{
    levelbot::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        if (arg == "--level" && more) {
            // "3-5" gives big 3 and small 5, counted from 1 as Options expects; text that does not
            // yield both numbers ends the program with 2.
            if (std::sscanf(argv[++i], "%d-%d", &options.big, &options.small) != 2) return 2;
        } else if (arg == "--upgraded") {
            options.kit = levelbot::Kit::upgraded();
        } else if (arg == "--maxed") {
            options.kit = levelbot::Kit::maxed();
        } else if (arg == "--minutes" && more) {
            // Minutes become frames at 60 a second: 8 minutes are 28800 frames.
            options.maxFrames = 60 * 60 * std::atoi(argv[++i]);
        } else if (arg == "--seed" && more) {
            options.seed = std::atol(argv[++i]);
        } else if (arg == "--endless" && more) {
            options.endless = true;
            options.endlessWaves = std::atoi(argv[++i]);
            // An endless run gets 30 minutes in place of the default limit; a --minutes placed
            // after --endless replaces this in turn.
            options.maxFrames = 60 * 60 * 30;
        } else if (arg == "--difficulty" && more) {
            options.difficulty = std::atoi(argv[++i]);
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    engine::setLogToConsole(false);
    const levelbot::Result result = levelbot::playLevel(options);
    // The exit code is 0 for a defeat or a timeout too; how the battle went is told only by this
    // line.
    std::printf("%s\n", resultLine(result).c_str());
    return 0;
}

// Runs this program again for one battle and waits until it ends. The return value always starts
// with RESULT, even when no child could be started or it printed no result, so fields() can split
// it in every case.
std::string runChild(const std::string& self, const std::string& args)
{
    // The quotes keep a program path with spaces in one piece, while args stays unquoted because
    // the shell has to split it into separate options.
    const std::string command = "'" + self + "' " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "RESULT error";
    std::string out;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    pclose(pipe);
    // Whatever the child printed ahead of its result is skipped. A child that died before printing
    // one leaves no RESULT, and its row shows "crashed".
    const size_t at = out.find("RESULT ");
    if (at == std::string::npos) return "RESULT crashed";
    // Cuts from RESULT up to the line's end; if the newline is absent, substr takes the rest of
    // the output.
    return out.substr(at, out.find('\n', at) - at);
}

// "won 12.3 ..." -> the table's cells.
std::vector<std::string> fields(const std::string& line)
{
    std::istringstream in(line);
    // Short lines are filled up with "-" to eight words, so callers may index 0 to 7 without a
    // check: "RESULT crashed" becomes "crashed" and seven dashes.
    std::vector<std::string> words;
    std::string word;
    in >> word;  // RESULT
    while (in >> word) words.push_back(word);
    while (words.size() < 8) words.push_back("-");
    return words;
}

} // namespace

int main(int argc, char** argv)
{
    int jobs = 4;
    int seeds = 3;
    std::string endlessWaves = "40";
    // This search comes before the table's options are parsed, so --level or --endless anywhere on
    // the line selects a single battle, and playOne reads all the arguments from the start. This
    // is also the way the children started by runChild enter.
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--level") || !std::strcmp(argv[i], "--endless")) return playOne(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--jobs") && more) {
            // atoi gives 0 for text that is no number, and the clamp turns that into 1, so at
            // least one worker runs the jobs; 9 becomes 4.
            jobs = std::clamp(std::atoi(argv[++i]), 1, 4);
        } else if (!std::strcmp(argv[i], "--endless-waves") && more) {
            endlessWaves = argv[++i];
        } else if (!std::strcmp(argv[i], "--seeds") && more) {
            seeds = std::clamp(std::atoi(argv[++i]), 1, 20);
        } else {
            // A mistyped option must not start the whole table's minutes of battles.
            const bool help = !std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h");
            std::fputs(kUsage, help ? stdout : stderr);
            return help ? 0 : 2;
        }
    }
    const std::string self = "/proc/self/exe";
    char selfPath[4096] = {};
    // The link is resolved here because within the shell that popen starts, /proc/self/exe would
    // name the shell. readlink writes no terminating zero, so the string is built from the
    // returned length; if it fails, argv[0] is used.
    const ssize_t n = readlink(self.c_str(), selfPath, sizeof selfPath - 1);
    const std::string program = n > 0 ? std::string(selfPath, static_cast<size_t>(n)) : std::string(argv[0]);

    // One row per level and kit for each seed; the first seed's battle fills the row.
    const long firstSeed = levelbot::Options().seed;
    // Indexed by seed, then by level. Both kits are filled in the same order, so index i is the
    // same level in every list: 3-5 is at 2 * 8 + 4 = 20.
    std::vector<std::vector<Job>> plain(static_cast<size_t>(seeds)), upgraded(static_cast<size_t>(seeds));
    std::vector<Job> endless;
    for (int seed = 0; seed < seeds; ++seed) {
        const std::string seedArg = " --seed " + std::to_string(firstSeed + seed);
        for (int big = 1; big <= 6; ++big)
            for (int small = 1; small <= 8; ++small) {
                const std::string label = std::to_string(big) + "-" + std::to_string(small);
                plain[static_cast<size_t>(seed)].push_back({label, "--level " + label + seedArg, ""});
                upgraded[static_cast<size_t>(seed)].push_back({label, "--level " + label + " --upgraded" + seedArg, ""});
            }
    }
    endless.push_back({"endless, no upgrades", "--endless " + endlessWaves, ""});
    endless.push_back({"endless, upgraded", "--endless " + endlessWaves + " --upgraded", ""});

    // These pointers reach into the lists above, so the lists must be complete before this point
    // and must not grow afterwards. With three seeds there are 3 * 96 + 2 = 290 jobs.
    std::vector<Job*> all;
    for (int seed = 0; seed < seeds; ++seed)
        for (auto* list : {&plain[static_cast<size_t>(seed)], &upgraded[static_cast<size_t>(seed)]})
            for (Job& job : *list) all.push_back(&job);
    for (Job& job : endless) all.push_back(&job);
    const auto start = std::chrono::steady_clock::now();
    // The next job to hand out. The atomic increment gives each index to one worker only, so no
    // two threads write the same Job and the lines need no lock.
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < jobs; ++w)
        workers.emplace_back([&] {
            // A worker blocks in runChild until its child ends, which keeps the number of battles
            // at once down to the number of threads. It leaves when its index is past the end.
            for (size_t i = next++; i < all.size(); i = next++) all[i]->line = runChild(program, all[i]->args);
        });
    // The results may be read only after every worker has been joined; the threads also use main's
    // local variables by reference.
    for (std::thread& worker : workers) worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("Without upgrades: %s. Upgraded: %s. A battle stops after %d minutes.\n\n",
                levelbot::Kit::none().describe().c_str(), levelbot::Kit::upgraded().describe().c_str(),
                levelbot::Options().maxFrames / 3600);
    std::printf("| level | no upgrades | time s | damage | hurts | shots | kills | coins | wins of %d seeds | upgraded | time s | "
                "damage | hurts | shots | kills | coins | wins of %d seeds |\n", seeds, seeds);
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    int plainWins = 0, upgradedWins = 0;
    for (size_t i = 0; i < plain[0].size(); ++i) {
        const auto a = fields(plain[0][i].line);
        const auto b = fields(upgraded[0][i].line);
        int aWins = 0, bWins = 0;
        // Wins are counted over all seeds, the first included, while the other cells come from the
        // first seed alone. Only "won" adds 1; lost, timeout, crashed and error add nothing.
        for (int seed = 0; seed < seeds; ++seed) {
            aWins += fields(plain[static_cast<size_t>(seed)][i].line)[0] == "won";
            bWins += fields(upgraded[static_cast<size_t>(seed)][i].line)[0] == "won";
        }
        // The closing totals count the first seed only, so each is at most 6 * 8 = 48 however many
        // seeds were played.
        plainWins += a[0] == "won";
        upgradedWins += b[0] == "won";
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %d/%d | %s | %s | %s | %s | %s | %s | %s | %d/%d |\n",
                    plain[0][i].label.c_str(), a[0].c_str(), a[1].c_str(), a[2].c_str(), a[3].c_str(), a[4].c_str(),
                    a[5].c_str(), a[6].c_str(), aWins, seeds, b[0].c_str(), b[1].c_str(), b[2].c_str(), b[3].c_str(),
                    b[4].c_str(), b[5].c_str(), b[6].c_str(), bWins, seeds);
    }
    std::printf("\n| endless (at most %s waves) | result | time s | damage | waves reached |\n|---|---|---|---|---|\n",
                endlessWaves.c_str());
    for (const Job& job : endless) {
        // Word 7 is the waves reached, the last value resultLine writes; the story rows leave it
        // out.
        const auto f = fields(job.line);
        std::printf("| %s | %s | %s | %s | %s |\n", job.label.c_str(), f[0].c_str(), f[1].c_str(), f[2].c_str(), f[7].c_str());
    }
    std::printf("\nwon with the first seed without upgrades: %d of 48; with upgrades: %d of 48; %zu battles in %.0f s "
                "(%d at a time)\n",
                plainWins, upgradedWins, all.size(), seconds, jobs);
    return 0;
}
