// The designer's programs as a designer runs them: designer-files names every file that no
// longer reads with the reader's complaint, and the previewers write a picture of a shipped
// file off screen, or refuse (exit 1) a file that does not read.
#include "TempFolder.h"

#include "engine/Image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

const std::string kBin = std::string(BUILD_RESOURCES_DIR) + "/../bin/";

struct ProgramRun {
    int code = -1;
    std::string output;  // stdout and stderr
};

// `drawsOffScreen`: the GL driver's worker threads are still running at the program's end,
// where a sanitizer build's leak check reports the driver's own allocations; the program's
// other checks stay on (the same rule as the suite's picture tests).
ProgramRun run(const std::string& command, bool drawsOffScreen = false)
{
    ProgramRun result;
    std::string environment = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";
    if (drawsOffScreen) {
        const char* asan = std::getenv("ASAN_OPTIONS");
        environment += "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
    }
    FILE* pipe = popen((environment + command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// How many pixels differ from the top-left one (the preview's background).
int drawnPixels(const std::string& png)
{
    engine::Image image;
    if (!image.initWithImageFile(png)) return -1;
    int drawn = 0;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        if (!std::equal(&image.pixels[i], &image.pixels[i] + 3, image.pixels.begin())) ++drawn;
    return image.width == 800 && image.height == 480 ? drawn : -2;
}

// Pixels of the previewers' outline colour (255, 60, 200).
int outlinePixels(const std::string& png)
{
    engine::Image image;
    if (!image.initWithImageFile(png)) return -1;
    int count = 0;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        if (image.pixels[i] == 255 && image.pixels[i + 1] == 60 && image.pixels[i + 2] == 200) ++count;
    return count;
}

void truncateHalf(const std::string& path)
{
    fs::resize_file(path, fs::file_size(path) / 2);
}

TEST(DesignerFiles, EveryShippedFileReadsAndABrokenOneIsNamedWithTheReadersComplaint)
{
    const ProgramRun shipped = run(kBin + "designer-files " + SOURCE_RESOURCES_DIR);
    EXPECT_EQ(shipped.code, 0) << shipped.output;
    EXPECT_NE(shipped.output.find(", 0 do not"), std::string::npos) << shipped.output;

    testsupport::TempFolder copy("designer-files");
    fs::copy(SOURCE_RESOURCES_DIR, copy.path(), fs::copy_options::recursive);
    truncateHalf(copy.path() + "out/out23.plist");
    truncateHalf(copy.path() + "UI/UI_About/UI_About.ExportJson");
    std::ofstream(copy.path() + "map/level11.tmx") << "<map version=\"1.0\"><layer name=\"ground\"";
    const ProgramRun broken = run(kBin + "designer-files " + copy.path());
    EXPECT_EQ(broken.code, 1);
    for (const char* name :
         {"out/out23.plist (wave file): ", "UI/UI_About/UI_About.ExportJson (layout): ", "map/level11.tmx (map): "})
        EXPECT_NE(broken.output.find(name), std::string::npos) << name << " in\n" << broken.output;
    EXPECT_NE(broken.output.find(", 3 do not"), std::string::npos) << broken.output;
}

struct PreviewCase {
    const char* program;
    std::string file;
};

TEST(Previewers, WriteAPictureOfAShippedFileOffScreen)
{
    testsupport::TempFolder out("previews");
    const PreviewCase cases[] = {
        {"layout-preview", std::string(SOURCE_RESOURCES_DIR) + "/UI/UI_MainMenuLayer/UI_MainMenuLayer.ExportJson"},
        {"particle-preview", std::string(SOURCE_RESOURCES_DIR) + "/particle/drop_goods.plist"},
        {"anim-preview", std::string(BUILD_RESOURCES_DIR) + "/anim/zombie.dat"},
    };
    for (const PreviewCase& c : cases) {
        const std::string png = out.path() + c.program + std::string(".png");
        const ProgramRun shown = run(kBin + c.program + " " + c.file + " --out " + png, true);
        EXPECT_EQ(shown.code, 0) << c.program << ": " << shown.output;
        EXPECT_GT(drawnPixels(png), 400) << c.program << " drew the file on its background";
    }
}

TEST(Previewers, OutlineWhatLiesUnderThePointerInThePicture)
{
    testsupport::TempFolder out("preview-point");
    const std::string layout = std::string(SOURCE_RESOURCES_DIR) + "/UI/UI_Check/UI_Check.ExportJson";
    const ProgramRun plain = run(kBin + "layout-preview " + layout + " --out " + out.path() + "plain.png", true);
    const ProgramRun pointed =
        run(kBin + "layout-preview " + layout + " --point 520,160 --out " + out.path() + "pointed.png", true);
    ASSERT_EQ(plain.code, 0) << plain.output;
    ASSERT_EQ(pointed.code, 0) << pointed.output;
    EXPECT_EQ(outlinePixels(out.path() + "plain.png"), 0);
    // The widget's box: four sides of at least its 60-point width and height, one point wide.
    EXPECT_GT(outlinePixels(out.path() + "pointed.png"), 4 * 60);
}

TEST(Previewers, RefuseAFileThatDoesNotReadWithTheReadersMessage)
{
    testsupport::TempFolder copy("preview-broken");
    const std::string layout =
        copy.write("UI/UI_Broken/UI_Broken.ExportJson", "{\"root\": {\"kind\": \"Panel\", \"size\": [1]}}");
    const ProgramRun refused = run(kBin + "layout-preview " + layout + " --out " + copy.path() + "shot.png", true);
    EXPECT_EQ(refused.code, 1) << refused.output;
    EXPECT_NE(refused.output.find("UI/UI_Broken/UI_Broken.ExportJson"), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("size"), std::string::npos) << "the reader names the bad field: " << refused.output;
}

} // namespace
