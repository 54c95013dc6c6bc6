// Every writer against a full disk and a missing folder: each says that it failed, and none that it succeeded.
#include "support/log_capture.h"
#include "support/scratch_directory.h"

#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using namespace zorvik::test;
using namespace testing;

// Success is judged by the log alone, because no call's result is looked at. Each writer in the
// table runs twice, once on a full file and once on a path whose folder nothing here creates.
TEST(Writers, ReportAFullDiskAndAMissingFolder)
{
    ScratchDirectory scratch;
    LogCapture log;
    InitWindow(64, 48, "writers");
    ASSERT_TRUE(IsWindowReady());

    Image image = GenImageChecked(8, 8, 2, 2, {255, 0, 0, 255}, {0, 0, 255, 255});
    // The wave only points at these samples, so the vector has to outlive the writers, and nothing
    // unloads the wave.
    std::vector<int16_t> samples(64, 1000);
    const Wave wave{64, 22050, 16, 1, samples.data()};
    Mesh mesh = GenMeshCube(1, 1, 1);
    // Most of the lambdas hold references to the image, wave or mesh, so these stay loaded until
    // the loop is over.
    const std::vector<std::pair<std::string, std::function<void(const char*)>>> writers = {
        {"a.bin", [](const char* name) { SaveFileData(name, "bytes", 5); }},
        {"a.txt", [](const char* name) { SaveFileText(name, "text"); }},
        {"a.png", [&](const char* name) { ExportImage(image, name); }},
        {"a.bmp", [&](const char* name) { ExportImage(image, name); }},
        {"a.tga", [&](const char* name) { ExportImage(image, name); }},
        {"a.ktx", [&](const char* name) { ExportImage(image, name); }},
        {"a.raw", [&](const char* name) { ExportImage(image, name); }},
        {"a.h", [&](const char* name) { ExportImageAsCode(image, name); }},
        {"a.obj", [&](const char* name) { ExportMesh(mesh, name); }},
        {"a.wav", [&](const char* name) { ExportWave(wave, name); }},
        {"b.raw", [&](const char* name) { ExportWave(wave, name); }},
        {"b.h", [&](const char* name) { ExportWaveAsCode(wave, name); }},
        {"c.png", [](const char* name) { TakeScreenshot(name); }},
    };
    // Drops what the start logged, so that the first take in the loop holds one writer's lines.
    log.take();
    for (const auto& [file, write] : writers) {
        createFullFile("full." + file);
        for (const std::string& name : {"full." + file, "missing/" + file}) {
            write(name.c_str());
            const std::vector<std::string> lines = log.take();
            // The warning must carry this very name in brackets, such as [full.a.png], so one
            // about anything else doesn't count.
            EXPECT_THAT(lines, Contains(AllOf(StartsWith("WARNING: "), HasSubstr("[" + name + "]")))) << name;
            EXPECT_THAT(lines, Each(Not(HasSubstr("successfully")))) << name;
        }
    }

    // The storage file has a fixed name in the working directory.
    createFullFile("storage.data");
    // With the name fixed, only the full disk is tried here, not the missing folder.
    SaveStorageValue(3, 42);
    EXPECT_THAT(log.take(), Contains(StartsWith("WARNING: FILEIO: [storage.data]")));

    UnloadMesh(mesh);
    UnloadImage(image);
    CloseWindow();
}
