/*
 * Generates the cube maps and the lookup table for image-based lighting and checks both their
 * texels and the OpenGL calls behind them. The fixture opens a real window and turns a red and
 * blue panorama into a cube map, from which the irradiance and prefiltered maps are made;
 * middleOf() reads them back. The EnvironmentMapCalls tests use RecordingGl instead and look at
 * call order, sizes and uniforms, not at images. The gl table is shared, so a test that replaces
 * an entry has to put it back.
 */
#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "zkgl/entry_points.h"

#include <zorvik/zkgl.h>
#include <zorvik/zorvik.h>

#include <GLFW/glfw3.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

namespace {

using Rgb = std::array<float, 3>;

// The shaders are those of the examples, read from the source tree, so a change to them can fail
// these tests.
const std::string kShaders = ZORVIK_SOURCE_DIR "/examples/resources/shaders/";

Shader shaderOf(const char* vertex, const char* fragment)
{
    return LoadShader((kShaders + vertex).c_str(), (kShaders + fragment).c_str());
}

// The middle texel of a face of a cube map, or of a 2D texture for target GL_TEXTURE_2D.
Rgb middleOf(GLenum target, GLuint id, int level = 0)
{
    // The texture is bound by its kind, while size and texels are asked for by face. A texel is 3
    // floats, 12 bytes, so rows need no padding under the default 4-byte alignment. In a 32x32
    // face the middle starts at (16 * 32 + 16) * 3 = 1584. For a level without texels at() throws.
    gl.BindTexture(target == GL_TEXTURE_2D ? GL_TEXTURE_2D : GL_TEXTURE_CUBE_MAP, id);
    GLint width = 0, height = 0;
    gl.GetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &width);
    gl.GetTexLevelParameteriv(target, level, GL_TEXTURE_HEIGHT, &height);
    std::vector<float> texels(size_t(width) * height * 3);
    gl.GetTexImage(target, level, GL_RGB, GL_FLOAT, texels.data());
    const size_t middle = (size_t(height / 2) * width + width / 2) * 3;
    return {texels.at(middle), texels.at(middle + 1), texels.at(middle + 2)};
}

// A window, and a cube map made from a panorama whose two halves are red and blue.
class EnvironmentMaps : public Test {
protected:
    void SetUp() override
    {
        SetConfigFlags(CONFIG_HIDDEN);
        InitWindow(160, 120, "environment maps");
        ASSERT_TRUE(IsWindowReady());
        // Row 0 is the top of the image: rows 0 to 15 stay blue, and 16 to 31 become red.
        Image image = GenImageColor(64, 32, {0, 0, 255, 255});
        ImageDrawRectangle(&image, 0, 16, 64, 16, {255, 0, 0, 255});
        panorama = LoadTextureFromImage(image);
        UnloadImage(image);
        cubemapShader = shaderOf("cubemap.vs", "equirectangular.fs");
        cubemap = GenTextureCubemap(cubemapShader, panorama, 32);
    }
    void TearDown() override
    {
        // These go before CloseWindow, which ends the context they live in.
        UnloadTexture(cubemap);
        UnloadTexture(panorama);
        UnloadShader(cubemapShader);
        CloseWindow();
    }

    LogCapture log;
    Texture panorama{};
    Shader cubemapShader{};
    TextureCubemap cubemap{};
};

// What the framebuffer that a generator draws into holds at each of its draws, as the real driver tells it.
struct DrawTarget {
    GLenum status;
    GLint depthType, depthBits;

    // Equality lets Each() compare whole targets, and the output operator makes a failure
    // readable. std::dec undoes std::hex for the bit count.
    bool operator==(const DrawTarget&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const DrawTarget& target)
    {
        return out << std::hex << "{status 0x" << target.status << ", depth 0x" << target.depthType << std::dec
                   << " of " << target.depthBits << " bits}";
    }
};

// Kept outside the fixture because the hook below is a plain function, which cannot carry state of
// its own.
std::vector<DrawTarget> drawTargets;
decltype(gl.DrawArrays) driverDrawArrays;
PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC attachmentParameter;

// Takes the place of gl.DrawArrays: notes the state of the framebuffer, then passes the draw on,
// so the textures are still rendered. The depth size is asked for only when a renderbuffer is
// attached; asking with nothing attached is itself an OpenGL error, which zkCheckErrors would then
// report. Otherwise depthBits stays 0.
void watchedDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    DrawTarget target{gl.CheckFramebufferStatus(GL_FRAMEBUFFER), GL_NONE, 0};
    attachmentParameter(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &target.depthType);
    if (target.depthType == GL_RENDERBUFFER)
        attachmentParameter(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                            &target.depthBits);
    drawTargets.push_back(target);
    driverDrawArrays(mode, first, count);
}

} // namespace

TEST_F(EnvironmentMaps, EachCubeMapIsCapturedWithADepthBufferAndLeavesNoError)
{
    attachmentParameter = reinterpret_cast<PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC>(
        glfwGetProcAddress("glGetFramebufferAttachmentParameteriv"));
    ASSERT_NE(attachmentParameter, nullptr);
    // From here until the entry is restored, the test uses EXPECT and no ASSERT: returning early
    // would leave the hook in the table for later tests.
    driverDrawArrays = std::exchange(gl.DrawArrays, watchedDrawArrays);
    const Shader irradianceShader = shaderOf("cubemap.vs", "irradiance.fs");
    const Shader prefilterShader = shaderOf("cubemap.vs", "prefilter.fs");
    // Clears errors and messages left by the setup, so that the checks in the loop concern the
    // generators only.
    zkCheckErrors();
    log.take();

    // Each face takes one draw: 6 for a map of one level, 5 * 6 = 30 for the five prefiltered
    // levels.
    const struct {
        const char* name;
        std::function<Texture()> generate;
        size_t draws;
    } generators[] = {
        {"cube map", [&] { return GenTextureCubemap(cubemapShader, panorama, 16); }, 6},
        {"irradiance", [&] { return GenTextureIrradiance(irradianceShader, cubemap, 16); }, 6},
        {"prefilter", [&] { return GenTexturePrefilter(prefilterShader, cubemap, 16); }, 5 * 6},
    };
    for (const auto& generator : generators) {
        drawTargets.clear();
        const Texture made = generator.generate();
        zkCheckErrors();
        EXPECT_THAT(log.takeWarnings(), IsEmpty()) << generator.name;
        EXPECT_THAT(drawTargets,
                    AllOf(SizeIs(generator.draws), Each(DrawTarget{GL_FRAMEBUFFER_COMPLETE, GL_RENDERBUFFER, 24})))
            << generator.name;
        UnloadTexture(made);
    }
    gl.DrawArrays = driverDrawArrays;
    UnloadShader(irradianceShader);
    UnloadShader(prefilterShader);
}

TEST_F(EnvironmentMaps, ThePanoramaWrapsRoundTheCube)
{
    EXPECT_EQ(std::tie(cubemap.width, cubemap.height, cubemap.mipmaps, cubemap.format),
              std::make_tuple(32, 32, 1, int{PIXFMT_R32G32B32F}));
    // The image's upper half, blue, is the sky.
    EXPECT_THAT(middleOf(GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, cubemap.id), ElementsAre(FloatNear(1, 0.01), 0, 0));
    EXPECT_THAT(middleOf(GL_TEXTURE_CUBE_MAP_POSITIVE_Y, cubemap.id), ElementsAre(0, 0, FloatNear(1, 0.01)));
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
}

TEST_F(EnvironmentMaps, IrradianceBlendsAHemisphereAndPrefilteringBlursByLevel)
{
    const Shader irradianceShader = shaderOf("cubemap.vs", "irradiance.fs");
    const TextureCubemap irradiance = GenTextureIrradiance(irradianceShader, cubemap, 16);
    EXPECT_EQ(std::tie(irradiance.width, irradiance.mipmaps, irradiance.format), std::make_tuple(16, 1, 0));
    // Facing the red half, it sees mostly red and a little blue; sideways, half of each.
    const Rgb down = middleOf(GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, irradiance.id);
    const Rgb side = middleOf(GL_TEXTURE_CUBE_MAP_POSITIVE_X, irradiance.id);
    EXPECT_GT(down[0], 0.9f);
    EXPECT_LT(down[2], 0.1f);
    EXPECT_NEAR(side[0], side[2], 0.1f);
    EXPECT_GT(side[0], 0.3f);

    const Shader prefilterShader = shaderOf("cubemap.vs", "prefilter.fs");
    const TextureCubemap prefilter = GenTexturePrefilter(prefilterShader, cubemap, 32);
    // The returned description holds 0 for mipmaps and format although five levels are rendered,
    // so the level count cannot be read from it.
    EXPECT_EQ(std::tie(prefilter.width, prefilter.mipmaps, prefilter.format), std::make_tuple(32, 0, 0));
    // A mirror shows the ground as it is; seen from the side, a rough surface blends ground and sky.
    const Rgb sharp = middleOf(GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, prefilter.id, 0);
    // Level 4 of a map 32 texels wide is 2x2, and is the roughest of the five.
    const Rgb rough = middleOf(GL_TEXTURE_CUBE_MAP_POSITIVE_X, prefilter.id, 4);
    EXPECT_THAT(sharp, ElementsAre(FloatNear(1, 0.01), 0, 0));
    EXPECT_GT(rough[0], 0.2f);
    EXPECT_GT(rough[2], 0.2f);
    EXPECT_THAT(log.takeWarnings(), IsEmpty());

    UnloadTexture(irradiance);
    UnloadTexture(prefilter);
    UnloadShader(irradianceShader);
    UnloadShader(prefilterShader);
}

TEST_F(EnvironmentMaps, TheBrdfTableGoesFromFullReflectanceToNone)
{
    const Shader shader = shaderOf("brdf.vs", "brdf.fs");
    const Texture brdf = GenTextureBRDF(shader, 32);
    EXPECT_EQ(std::tie(brdf.width, brdf.height, brdf.mipmaps, brdf.format),
              std::make_tuple(32, 32, 1, int{PIXFMT_R32G32B32F}));
    gl.BindTexture(GL_TEXTURE_2D, brdf.id);
    std::vector<float> texels(32 * 32 * 3);
    gl.GetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_FLOAT, texels.data());
    // Along x the view goes from grazing to head on, along y the surface from smooth to rough.
    // Texel centres miss the ends slightly: column 31 lies at 31.5 / 32 = 0.984 and row 0 at 0.5 /
    // 32 = 0.016, which the tolerance of 0.05 allows for.
    const auto at = [&](int x, int y, int channel) { return texels[(y * 32 + x) * 3 + channel]; };
    // Smooth and seen head on, a surface reflects as its reflectance says: scale 1, bias 0.
    EXPECT_NEAR(at(31, 0, 0), 1, 0.05);
    EXPECT_NEAR(at(31, 0, 1), 0, 0.05);
    // Grazing, the bias takes over.
    EXPECT_GT(at(1, 0, 1), at(31, 0, 1));
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
    UnloadTexture(brdf);
    UnloadShader(shader);
}

TEST(EnvironmentMapCalls, PrefilteringRendersFiveLevelsAtFallingRoughness)
{
    LogCapture log;
    RecordingGl driver;
    const Shader shader =
        LoadShaderCode(nullptr, "uniform float roughness;\nvoid main() { gl_FragColor = vec4(roughness); }");
    // Drops the calls made while loading the shader, so that the next list starts with the
    // generator.
    driver.takeCalls();
    const TextureCubemap prefilter = GenTexturePrefilter(shader, {7, 128, 128}, 128);
    std::vector<double> roughness, sizes;
    std::vector<std::string> targets;
    // Sorts the calls into three lists, keeping their order. Argument 1 of glUniform1f is the
    // value, and argument 2 of glViewport the width; a width of 800 is the layer's own viewport,
    // not a level.
    for (const GlCall& call : driver.takeCalls())
        if (call.name == "glUniform1f")
            roughness.push_back(call.arguments[1]);
        else if (call.name == "glViewport" && call.arguments[2] != 800)
            sizes.push_back(call.arguments[2]);
        else if (call.name.ends_with("Framebuffers") || call.name.ends_with("Renderbuffers"))
            targets.push_back(call.name);
    // Level i gets roughness i / 4 and side 128 >> i. Quarters are exact in binary, so plain
    // equality works. The viewport is set once per level and serves all six faces.
    EXPECT_THAT(roughness, ElementsAre(0, 0.25, 0.5, 0.75, 1));
    EXPECT_THAT(sizes, ElementsAre(128, 64, 32, 16, 8));
    // One framebuffer for all the levels, and its depth buffer deleted only once nothing holds it.
    EXPECT_THAT(targets, ElementsAre("glGenRenderbuffers", "glGenFramebuffers", "glDeleteFramebuffers",
                                     "glDeleteRenderbuffers"));
    EXPECT_THAT(driver.textures.at(prefilter.id).levels, SizeIs(6));

    // Without the uniform it warns, and renders all the same.
    log.take();
    GenTexturePrefilter(GetShaderDefault(), {7, 16, 16}, 16);
    EXPECT_THAT(log.takeWarnings(), ElementsAre(HasSubstr("Failed to find shader uniform: roughness")));
    UnloadShader(shader);
}

TEST(EnvironmentMapCalls, TheCubemapLeavesCullingOffAndTheViewportAtTheLayersSize)
{
    LogCapture log;
    RecordingGl driver;
    const Shader shader = LoadShaderCode(nullptr, "void main() { gl_FragColor = vec4(1.0); }");
    driver.takeCalls();
    const TextureCubemap cubemap = GenTextureCubemap(shader, {7, 64, 32}, 16);
    const std::vector<GlCall> calls = driver.takeCalls();
    // Keeps the calls of one name in the order they were made, so back() is the last of them.
    const auto named = [&](const char* name) {
        std::vector<GlCall> found;
        std::ranges::copy_if(calls, std::back_inserter(found), [&](const GlCall& call) { return call.name == name; });
        return found;
    };
    // The lists are exact: culling is turned off once and not on again, so code that draws
    // afterwards and wants culling has to enable it itself.
    EXPECT_THAT(named("glDisable"), ElementsAre(GlCall{"glDisable", {GL_CULL_FACE}}));
    EXPECT_THAT(named("glEnable"), ElementsAre(GlCall{"glEnable", {GL_TEXTURE_CUBE_MAP_SEAMLESS}}));
    ASSERT_THAT(named("glViewport"), Not(IsEmpty()));
    // The inner parentheses keep the commas within the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(named("glViewport").back(), (GlCall{"glViewport", {0, 0, 800, 450}}));
    EXPECT_EQ(std::tie(cubemap.mipmaps, cubemap.format), std::make_tuple(1, int{PIXFMT_R32G32B32F}));
    UnloadShader(shader);
}
