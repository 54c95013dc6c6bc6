// What the real driver makes of the layer's textures and shaders, read back from the window.
#include "support/log_capture.h"

#include <zorvik/zkgl.h>
#include <zorvik/zkmath.h>

#include <gmock/gmock.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace zorvik::test;
using namespace testing;

namespace {

constexpr int kSide = 64;

// Runs each test in a hidden window with a real OpenGL context. SetUp leaves a frame begun on
// black and an emptied log, so that exact log checks see only the messages of the test itself.
class Driver : public Test {
protected:
    void SetUp() override
    {
        SetConfigFlags(CONFIG_HIDDEN);
        InitWindow(kSide, kSide, "driver");
        ASSERT_TRUE(IsWindowReady());
        BeginDrawing();
        ClearBackground({0, 0, 0, 255});
        log.take();
    }
    void TearDown() override
    {
        EndDrawing();
        CloseWindow();
    }

    /// Draws a texture over the whole window, and gives the colour at its centre.
    static Color drawn(unsigned int texture)
    {
        zkEnableTexture(texture);
        zkBegin(GL_QUADS);
        zkColor4ub(255, 255, 255, 255);
        const std::array<std::array<float, 2>, 4> corners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
        for (const auto& [u, v] : corners) {
            zkTexCoord2f(u, v);
            zkVertex2f(u * kSide, v * kSide);
        }
        zkEnd();
        zkDisableTexture();
        // The quad only waits in the batch until this call, so pixels read any earlier would miss
        // it.
        zkglDraw();
        const std::unique_ptr<unsigned char, decltype(&std::free)> pixels(zkReadScreenPixels(kSide, kSide), std::free);
        // The centre pixel starts at byte (32 * 64 + 32) * 4 = 8320, with four bytes to a pixel.
        const unsigned char* p = pixels.get() + (kSide / 2 * kSide + kSide / 2) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    LogCapture log;
};

// Alpha is left out of the comparison.
MATCHER_P3(IsRgb, r, g, b, "") { return arg.r == r && arg.g == g && arg.b == b; }

// One DXT1 block of solid red.
constexpr std::array<unsigned char, 8> kRedBlock{0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0};

} // namespace

TEST_F(Driver, ACompressedChainEndsAtTheLastLevelTheDriverTakes)
{
    // 8x4 then 4x2: the driver wants a whole block for the second level, and the sizes give it half of one.
    std::vector<unsigned char> chain;
    // The levels are 8x4, 4x2 and 2x1, and a block covers 4x4 texels, so they get 2, 1 and 1
    // blocks. At 4 bits per texel 4x2 comes to only 4 bytes, half of the 8 in a block.
    for (int block = 0; block < 2 + 1 + 1; block++) chain.insert(chain.end(), kRedBlock.begin(), kRedBlock.end());
    const unsigned int id = zkLoadTexture(chain.data(), 8, 4, PIXFMT_DXT1_RGB, 3);
    ASSERT_NE(id, 0u);
    EXPECT_THAT(log.take(), ElementsAre(HasSubstr("Texture created successfully (8x4 - 1 mipmaps)")));
    // With a mipmap filter, a texture that lacks promised levels is incomplete and samples as
    // black, so red shows that the chain really ends at level 0.
    zkTextureParameters(id, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_THAT(drawn(id), IsRgb(255, 0, 0));
    zkDeleteTextures(id);
}

TEST_F(Driver, ABaseLevelTheDriverRejectsIsAFailedLoad)
{
    // The data is complete, 32768 * 4 / 2 = 65536 bytes, so the refusal is about the width. The
    // test needs a driver whose largest texture is narrower than 32768.
    const std::vector<unsigned char> huge(GetPixelDataSize(32768, 4, PIXFMT_DXT1_RGB));
    EXPECT_EQ(zkLoadTexture(huge.data(), 32768, 4, PIXFMT_DXT1_RGB, 1), 0u);
    EXPECT_THAT(log.take(), AllOf(Contains("WARNING: TEXTURE: Failed to load texture"),
                                  Not(Contains(HasSubstr("created successfully")))));
}

TEST_F(Driver, ASideThatWouldOverrunTheDriverIsRefused)
{
    constexpr int kOverrun = 1 << 25; // From here on the driver's own arithmetic fails, and ends the process.
    const Shader shader = GetShaderDefault();
    const Texture source = GetTextureDefault();
    const unsigned int ids[] = {
        zkLoadTexture(nullptr, kOverrun, 4, PIXFMT_R8G8B8A8, 1),
        zkLoadTextureCubemap(nullptr, kOverrun, PIXFMT_R8G8B8A8),
        zkLoadTextureDepth(kOverrun, 4, 24, true),
        LoadRenderTexture(4, kOverrun).id,
        GenTextureCubemap(shader, source, kOverrun).id,
        GenTextureIrradiance(shader, source, kOverrun).id,
        GenTexturePrefilter(shader, source, kOverrun).id,
        GenTextureBRDF(shader, kOverrun).id,
    };
    EXPECT_THAT(ids, Each(0u));
    // Logs any OpenGL error still pending. As the log may hold nothing but the six warnings, the
    // refused calls must not leave one.
    zkCheckErrors();
    EXPECT_THAT(log.take(), AllOf(SizeIs(6), Each("WARNING: TEXTURE: Failed to load texture")));
}

TEST_F(Driver, AShaderSamplesTheTextureItWasGiven)
{
    const Shader shader = LoadShaderCode(nullptr, R"(#version 120
varying vec2 fragTexCoord;
varying vec4 fragColor;
uniform sampler2D texture0;
uniform sampler2D texture1;
void main() { gl_FragColor = texture2D(texture1, fragTexCoord) * texture2D(texture0, fragTexCoord) * fragColor; }
)");
    // The default shader's id would mean that this one was not built, and the drawing below would
    // prove nothing.
    ASSERT_NE(shader.id, GetShaderDefault().id);
    const unsigned char green[4] = {0, 200, 0, 255};
    const unsigned int texture = zkLoadTexture(green, 1, 1, PIXFMT_R8G8B8A8, 1);
    // The green texture goes to texture1, while drawn() puts the white default texture into
    // texture0, so the product is (0, 200, 0). If both samplers read the same unit, the centre
    // would not come out in this green.
    SetShaderValueTexture(shader, GetShaderLocation(shader, "texture1"), {texture, 1, 1, 1, PIXFMT_R8G8B8A8});
    BeginShaderMode(shader);
    EXPECT_THAT(drawn(GetTextureDefault().id), IsRgb(0, 200, 0));
    EndShaderMode();
    UnloadShader(shader);
    zkDeleteTextures(texture);
}

TEST_F(Driver, ANullPointerIsLeftAlone)
{
    zkGenerateMipmaps(nullptr);
    zkLoadMesh(nullptr, false);
    // Claims three vertices while its arrays are all null.
    Mesh unnamed{};
    unnamed.vertexCount = 3;
    zkLoadMesh(&unnamed, false);

    const Matrix before = GetMatrixModelview();
    zkMultMatrixf(nullptr);
    const Matrix after = GetMatrixModelview();
    // Compared byte for byte, as a null matrix must leave the modelview exactly as it was.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);

    unsigned int names[3], internal = 0;
    zkGetGlTextureFormats(PIXFMT_R8G8B8A8, &names[0], &names[1], &names[2]);
    zkGetGlTextureFormats(PIXFMT_R8G8B8A8, &internal, nullptr, nullptr);
    EXPECT_EQ(internal, names[0]);

    const Shader shader = GetShaderDefault();
    SetShaderValue(shader, shader.locs[LOCSLOT_DIFFUSE], nullptr, SHVAL_VEC4);
    SetShaderValueV(shader, shader.locs[LOCSLOT_DIFFUSE], nullptr, SHVAL_VEC4, 4);
    EXPECT_THAT(log.take(), IsEmpty());
}

TEST_F(Driver, ReadingBackAtAnotherSizeThanTheTexturesWarns)
{
    const std::vector<unsigned char> pixels(4 * 2 * 4, 200);
    const unsigned int id = zkLoadTexture(pixels.data(), 4, 2, PIXFMT_R8G8B8A8, 1);
    // The size passed in is only the caller's claim. OpenGL writes out the whole level whatever
    // size was meant, so a buffer for 2x1, 8 bytes, would be overrun by the 32 bytes of 4x2; hence
    // smaller sizes must be refused like larger ones.
    const auto read = [&](int width, int height) {
        return std::unique_ptr<void, decltype(&std::free)>(zkReadTexturePixels({id, width, height, 1, PIXFMT_R8G8B8A8}),
                                                           std::free);
    };
    log.take();
    for (const auto& [width, height] : {std::pair{8, 2}, {4, 4}, {2, 1}, {0, 0}}) {
        EXPECT_EQ(read(width, height), nullptr) << width << "x" << height;
        EXPECT_THAT(log.take(), ElementsAre("WARNING: TEXTURE: [ID " + std::to_string(id) +
                                            "] Failed to retrieve pixel data: the texture is 4x2, not " +
                                            std::to_string(width) + "x" + std::to_string(height)));
    }
    const auto whole = read(4, 2);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(std::memcmp(whole.get(), pixels.data(), pixels.size()), 0);
    EXPECT_THAT(log.take(), IsEmpty());
    zkDeleteTextures(id);
}
