// Loading and unloading each kind of resource over and over, and opening and closing the window and the audio
// device, leaves nothing behind: no heap block, no GL object, no open file.
#include "endurance.h"

#include "support/log_capture.h"
#include "support/process.h"
#include "support/recording_gl.h"
#include "support/scratch_directory.h"
#include "support/sound_server.h"

#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace zorvik::test;
using namespace testing;

namespace {

const std::string kModels = "/usr/share/assimp/models/";
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const std::string kTracker = "/usr/share/games/frozen-bubble/snd/frozen-mainzik-2p.xm";
const std::string kModule = "/usr/share/games/circuslinux/data/music/hiscore.mod";

// The heap may grow a little for reasons of its own and of the sound library's threads: a leak shows in the
// full form from 64 bytes a round, and in any form under the leak checker of the sanitized build.
constexpr size_t kHeapSlack = 64 << 10;

struct Resource {
    std::string kind;
    std::function<void()> round;
};

/// What a process holds that a round must give back.
struct Holdings {
    size_t heap;
    long files;
    int objects;
};

void unloadModel(Model model)
{
    for (int i = 0; i < model.materialCount; i++) UnloadMaterial(model.materials[i]);
    UnloadModel(model);
}

void writeFixtures()
{
    run("sox -D -n -r 22050 a.wav synth 0.2 sine 440 2>&1");
    run("sox -D -n -r 22050 a.ogg synth 0.2 sine 440 2>&1");
    run("sox -D -n -r 22050 a.mp3 synth 0.2 sine 440 2>&1");
    Image image = GenImageGradientRadial(32, 32, 0.3f, {255, 255, 255, 255}, {20, 40, 200, 128});
    for (const char* name : {"a.png", "a.bmp", "a.tga"}) ExportImage(image, name);
    UnloadImage(image);
    run("convert a.png a.gif && convert a.png a.hdr && convert a.png -define dds:compression=dxt5 a.dds");
    createFile("a.fnt", "info face=\"A\" size=12\ncommon lineHeight=14 base=11 scaleW=32 scaleH=32 pages=1\n"
                        "page id=0 file=\"a.png\"\nchars count=1\n"
                        "char id=65 x=0 y=0 width=5 height=7 xoffset=1 yoffset=2 xadvance=6 page=0\n");
    Image glyphs = GenImageColor(13, 7, {255, 0, 255, 255});
    for (int x : {1, 5, 9}) ImageDrawRectangle(&glyphs, x, 1, 3, 5, {255, 255, 255, 255});
    ExportImage(glyphs, "glyphs.png");
    UnloadImage(glyphs);
    createFile("a.vs",
               "#version 330\nin vec3 vertexPosition;\nvoid main() { gl_Position = vec4(vertexPosition, 1); }\n");
}

std::vector<Resource> resources()
{
    std::vector<Resource> all;
    for (const char* name : {"a.png", "a.bmp", "a.tga", "a.gif", "a.hdr", "a.dds"})
        all.push_back({name, [name] { UnloadImage(LoadImage(name)); }});
    all.push_back({"animated GIF", [] {
                       int frames = 0;
                       UnloadImage(LoadImageAnim("a.gif", &frames));
                   }});
    all.push_back({"texture", [] { UnloadTexture(LoadTexture("a.png")); }});
    all.push_back({"render texture", [] { UnloadRenderTexture(LoadRenderTexture(40, 30)); }});
    all.push_back({"shader", [] { UnloadShader(LoadShader("a.vs", nullptr)); }});
    all.push_back({"TrueType font", [] { UnloadFont(LoadFontEx(kFont.c_str(), 16, nullptr, 0)); }});
    all.push_back({"font descriptor", [] { UnloadFont(LoadFont("a.fnt")); }});
    all.push_back({"image font", [] { UnloadFont(LoadFont("glyphs.png")); }});
    for (const char* name : {"OBJ/box.obj", "IQM/mrfixit.iqm", "glTF2/BoxTextured-glTF-Binary/BoxTextured.glb",
                             "glTF2/BoxTextured-glTF-Embedded/BoxTextured.gltf"})
        all.push_back({name, [name] { unloadModel(LoadModel((kModels + name).c_str())); }});
    all.push_back({"animations", [] {
                       int count = 0;
                       ModelAnimation* animations = LoadModelAnimations((kModels + "IQM/mrfixit.iqm").c_str(), &count);
                       for (int i = 0; i < count; i++) UnloadModelAnimation(animations[i]);
                       std::free(animations);
                   }});
    all.push_back({"generated mesh", [] { UnloadModel(LoadModelFromMesh(GenMeshSphere(1, 8, 8))); }});
    all.push_back({"materials", [] {
                       int count = 0;
                       Material* materials = LoadMaterials((kModels + "OBJ/box_spaces.mtl").c_str(), &count);
                       std::free(materials);
                   }});
    for (const char* name : {"a.wav", "a.ogg", "a.mp3"}) {
        all.push_back({name, [name] { UnloadWave(LoadWave(name)); }});
        all.push_back({std::string("sound ") + name, [name] {
                           const Sound sound = LoadSound(name);
                           PlaySound(sound);
                           UnloadSound(sound);
                       }});
    }
    for (const std::string& name : std::vector<std::string>{"a.wav", "a.ogg", "a.mp3", kTracker, kModule})
        all.push_back({"music " + name, [name] {
                           const Music music = LoadMusicStream(name.c_str());
                           PlayMusicStream(music);
                           UpdateMusicStream(music);
                           UnloadMusicStream(music);
                       }});
    all.push_back({"audio stream", [] { CloseAudioStream(InitAudioStream(22050, 16, 2)); }});
    return all;
}

} // namespace

TEST(Rounds, OfLoadingAndUnloadingEachKindOfResourceLeaveNothingBehind)
{
    SoundServer server; // Works in a scratch directory of its own.
    LogCapture log;
    GlOptions quiet;
    quiet.record = false; // What it records would grow the heap.
    RecordingGl driver(quiet);
    LoadFontDefault();
    InitAudioDevice();
    ASSERT_TRUE(IsAudioDeviceReady());
    writeFixtures();

    const int rounds = longRuns() ? 1000 : 10, warmUp = longRuns() ? 250 : 2;
    const auto holdings = [&] { return Holdings{heapInUse(), openFiles(), driver.liveObjects()}; };
    for (const Resource& resource : resources()) {
        // The first rounds fill caches for good, such as the C library's of freed blocks of each size.
        for (int i = 0; i < warmUp; i++) resource.round();
        log.take();
        const Holdings before = holdings();
        for (int i = 0; i < rounds; i++) resource.round();
        log.take();
        const Holdings after = holdings();
        EXPECT_LE(after.heap, before.heap + kHeapSlack) << resource.kind;
        EXPECT_EQ(after.files, before.files) << resource.kind;
        EXPECT_EQ(after.objects, before.objects) << resource.kind;
    }
    CloseAudioDevice();
    UnloadFontDefault();
    EXPECT_EQ(driver.liveObjects(), 0);
}

TEST(Rounds, OfOpeningAndClosingTheWindowAndTheAudioDeviceLeaveNothingBehind)
{
    SoundServer server;
    LogCapture log;
    const int rounds = longRuns() ? 20 : 3;

    // The first opening loads the GL driver and the sound libraries, which stay.
    InitWindow(64, 48, "rounds");
    ASSERT_TRUE(IsWindowReady());
    CloseWindow();
    InitAudioDevice();
    ASSERT_TRUE(IsAudioDeviceReady());
    CloseAudioDevice();
    const long files = openFiles();
    for (int i = 0; i < rounds; i++) {
        InitWindow(64, 48, "rounds");
        ASSERT_TRUE(IsWindowReady());
        // What the window made lives in its context; the built-in font's atlas is the only texture.
        EXPECT_NE(GetFontDefault().texture.id, 0u);
        BeginDrawing();
        DrawText("round", 2, 2, 10, {255, 255, 255, 255});
        EndDrawing();
        CloseWindow();
        EXPECT_EQ(GetFontDefault().texture.id, 0u);

        InitAudioDevice();
        ASSERT_TRUE(IsAudioDeviceReady());
        CloseAudioDevice();
        EXPECT_EQ(openFiles(), files) << "round " << i;
    }
}
