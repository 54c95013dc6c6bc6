/*
 * Checks texture upload, update, read-back, sampling parameters and cubemaps without a GPU. A
 * recording driver stands in for GL: it keeps the calls made, with their arguments, and the bytes
 * of each texture level, and the tests compare these with the images they supplied. The log is
 * captured beside it, since several refusals differ only in their warning. Setup noise has to be
 * taken out of both records before the call under test, which upload() does. Images remain the
 * test's to free after a texture is made from them.
 */
#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"
#include "support/scratch_directory.h"

#include <zorvik/zorvik.h>

#include <cstring>

using namespace zorvik::test;
using namespace testing;

namespace {

constexpr Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

class GpuTexture : public Test {
protected:
    LogCapture log;
    RecordingGl driver;

    // Takes over the image and frees it once uploaded, so a test that needs the pixels later must
    // pass a copy. Clearing the log and the calls leaves only what the test does next.
    Texture upload(Image image)
    {
        const Texture texture = LoadTextureFromImage(image);
        UnloadImage(image);
        log.take();
        driver.takeCalls();
        return texture;
    }

    // Collects parameter name and value from the recorded calls; argument 0 is the texture target.
    // The map sorts by enum value, so the expected pairs must be listed in that order, and a
    // parameter set twice keeps its last value.
    std::map<GLenum, float> parametersSet(const std::string& name)
    {
        std::map<GLenum, float> set;
        for (const GlCall& call : driver.takeCalls(name))
            set[static_cast<GLenum>(call.arguments[1])] = call.arguments[2];
        return set;
    }
};

} // namespace

TEST_F(GpuTexture, UploadKeepsTheImageAndItsSizes)
{
    Image image = GenImageColor(3, 2, kRed);
    const Texture texture = LoadTextureFromImage(image);
    EXPECT_NE(texture.id, 0u);
    EXPECT_EQ(std::tie(texture.width, texture.height, texture.mipmaps, texture.format),
              std::tie(image.width, image.height, image.mipmaps, image.format));
    const auto& level = driver.textures.at(texture.id).levels.at(0);
    // 3 * 2 pixels of 4 bytes each.
    EXPECT_EQ(level.bytes.size(), 24u);
    EXPECT_EQ(std::memcmp(level.bytes.data(), image.data, 24), 0);
    EXPECT_EQ(static_cast<Color*>(image.data)[5], kRed); // Still the caller's to read and free.
    UnloadImage(image);
}

TEST_F(GpuTexture, AnImageWithoutPixelsGivesIdZeroWithItsSizes)
{
    // The first case has a size but no pixels, the second has pixels but a width of 0. Both are
    // refused, yet the record repeats the image's sizes, with only the id at 0.
    const Image cases[] = {{nullptr, 4, 5, 2, PIXFMT_R8G8B8},
                           {GenImageColor(1, 1, kRed).data, 0, 1, 1, PIXFMT_R8G8B8A8}};
    for (const Image& image : cases) {
        const Texture texture = LoadTextureFromImage(image);
        EXPECT_EQ(std::tie(texture.id, texture.width, texture.height, texture.mipmaps, texture.format),
                  std::make_tuple(0u, image.width, image.height, image.mipmaps, image.format));
        EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: IMAGE: Data is not valid to load texture"));
        // Frees the one pixel of the second case; for the first it is a free of null, which does
        // nothing.
        std::free(image.data);
    }
    EXPECT_EQ(driver.liveObjects(), 0);
}

TEST_F(GpuTexture, LoadsAFileOrGivesAnEmptyRecord)
{
    ScratchDirectory scratch;
    Image image = GenImageColor(5, 7, kBlue);
    ExportImage(image, "blue.png");
    UnloadImage(image);

    const Texture texture = LoadTexture("blue.png");
    EXPECT_NE(texture.id, 0u);
    EXPECT_EQ(std::tie(texture.width, texture.height), std::make_tuple(5, 7));

    // A file that can't be read leaves every field at 0, unlike an image without pixels, whose
    // sizes are kept.
    const Texture missing = LoadTexture("absent.png");
    EXPECT_EQ(std::tie(missing.id, missing.width, missing.height, missing.mipmaps, missing.format),
              std::make_tuple(0u, 0, 0, 0, 0));
}

TEST_F(GpuTexture, UnloadingDeletesAndLogsOnlyARealTexture)
{
    const Texture texture = upload(GenImageColor(2, 2, kRed));
    // An id of 0 means no texture: unloading it must neither reach the driver nor write to the
    // log.
    UnloadTexture(Texture{});
    EXPECT_THAT(log.take(), IsEmpty());
    EXPECT_THAT(driver.takeCalls(), IsEmpty());

    UnloadTexture(texture);
    EXPECT_THAT(log.take(), ElementsAre("INFO: TEXTURE: [ID " + std::to_string(texture.id) +
                                        "] Unloaded texture data from VRAM (GPU)"));
    EXPECT_EQ(driver.liveObjects(), 0);
}

TEST_F(GpuTexture, UpdatesTruncateTheRectangle)
{
    const Texture texture = upload(GenImageColor(8, 8, kRed));
    const Color pixels[64]{};
    UpdateTexture(texture, pixels);
    // Every fraction is dropped, however near the next number: 3.99 becomes 3 and 1.7 becomes 1.
    UpdateTextureRec(texture, {1.9f, 2.5f, 3.99f, 1.7f}, pixels);
    std::vector<std::array<double, 4>> rectangles;
    // Arguments 2 to 5 of glTexSubImage2D are the x and y offset, the width and the height.
    for (const GlCall& call : driver.takeCalls("glTexSubImage2D"))
        rectangles.push_back({call.arguments[2], call.arguments[3], call.arguments[4], call.arguments[5]});
    EXPECT_THAT(rectangles, ElementsAre(std::array<double, 4>{0, 0, 8, 8}, std::array<double, 4>{1, 2, 3, 1}));
}

TEST_F(GpuTexture, ReadsBackTheBaseLevel)
{
    Image image = GenImageColor(4, 3, kBlue);
    // One red pixel at column 3 of row 1 makes the image asymmetric, so flipped or shifted rows
    // would show in the comparison.
    static_cast<Color*>(image.data)[7] = kRed;
    const Texture texture = upload(ImageCopy(image));

    Image back = GetTextureData(texture);
    ASSERT_NE(back.data, nullptr);
    EXPECT_EQ(std::tie(back.width, back.height, back.mipmaps, back.format), std::make_tuple(4, 3, 1, PIXFMT_R8G8B8A8));
    EXPECT_EQ(std::memcmp(back.data, image.data, 48), 0);
    EXPECT_THAT(log.take(), ElementsAre(HasSubstr("Pixel data retrieved successfully")));
    UnloadImage(back);
    UnloadImage(image);
}

TEST_F(GpuTexture, FloatAndCompressedTexturesAreNotReadBack)
{
    for (int format : {PIXFMT_R32F, PIXFMT_R32G32B32A32F, PIXFMT_DXT1_RGB}) {
        // The record is made by hand and nothing was uploaded: the format alone decides the
        // refusal. Float formats get the same message as compressed ones.
        const Image back = GetTextureData(Texture{9, 4, 4, 1, format});
        EXPECT_EQ(back.data, nullptr);
        EXPECT_EQ(back.width, 0);
        EXPECT_THAT(log.takeWarnings(),
                    ElementsAre("WARNING: TEXTURE: [ID 9] Failed to retrieve compressed pixel data"));
    }
}

TEST_F(GpuTexture, FiltersFollowTheMipmaps)
{
    const Texture plain = upload(GenImageColor(8, 8, kRed));
    // Shares the id of the plain texture and differs only in its count. The filter is chosen from
    // the record's mipmaps field, so no levels have to exist; 4 is what an 8 x 8 image would have
    // (8, 4, 2, 1).
    Texture mipmapped = plain;
    mipmapped.mipmaps = 4;
    const struct {
        Texture texture;
        int mode;
        float minifying, magnifying;
    } cases[] = {
        {plain, TEXFILTER_POINT, GL_NEAREST, GL_NEAREST},
        {mipmapped, TEXFILTER_POINT, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
        {plain, TEXFILTER_BILINEAR, GL_LINEAR, GL_LINEAR},
        {mipmapped, TEXFILTER_BILINEAR, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
        {plain, TEXFILTER_TRILINEAR, GL_LINEAR, GL_LINEAR},
        {mipmapped, TEXFILTER_TRILINEAR, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
    };
    for (const auto& c : cases) {
        SetTextureFilter(c.texture, c.mode);
        EXPECT_THAT(parametersSet("glTexParameteri"),
                    ElementsAre(Pair(GL_TEXTURE_MAG_FILTER, c.magnifying), Pair(GL_TEXTURE_MIN_FILTER, c.minifying)))
            << c.mode << " " << c.texture.mipmaps;
    }
    // Taken after the whole loop, so this is the only warning of all six cases: trilinear without
    // mipmaps falls back to linear and says so, while bilinear does it silently.
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: TEXTURE: [ID " + std::to_string(plain.id) +
                                                "] No mipmaps available for TRILINEAR texture filtering"));

    SetTextureFilter(plain, TEXFILTER_ANISO_8X);
    // Anisotropy is set by another call than glTexParameteri and leaves the minifying and
    // magnifying filters as they were.
    EXPECT_THAT(parametersSet("glTexParameteri"), IsEmpty());
    EXPECT_EQ(driver.textures.at(plain.id).parameters.at(GL_TEXTURE_MAX_ANISOTROPY_EXT), 8);
    // A mode past the known ones must set no texture parameter of any kind.
    SetTextureFilter(plain, 6);
    EXPECT_THAT(driver.takeCalls(), Each(Field(&GlCall::name, Not(StartsWith("glTexParameter")))));
}

TEST_F(GpuTexture, WrapSetsBothAxes)
{
    const Texture texture = upload(GenImageColor(8, 8, kRed));
    // Indexed by the wrap mode, so the order has to follow the TEXWRAP values from 0 to 3.
    const int modes[] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT, GL_MIRROR_CLAMP_EXT};
    for (int mode = TEXWRAP_REPEAT; mode <= TEXWRAP_MIRROR_CLAMP; mode++) {
        SetTextureWrap(texture, mode);
        EXPECT_THAT(parametersSet("glTexParameteri"),
                    ElementsAre(Pair(GL_TEXTURE_WRAP_S, modes[mode]), Pair(GL_TEXTURE_WRAP_T, modes[mode])));
    }
    // The values just outside the range on either side are ignored.
    SetTextureWrap(texture, 4);
    SetTextureWrap(texture, -1);
    EXPECT_THAT(parametersSet("glTexParameteri"), IsEmpty());
}

TEST_F(GpuTexture, CubemapLayoutsAreToldFromTheProportions)
{
    // Six faces in a line give a strip, and 4 to 3 or 3 to 4 gives a cross, each with faces of 256
    // here. A width twice the height is recognized as a panorama with faces of 1000 / 4 = 250, but
    // it is not loaded.
    const struct {
        int width, height, size;
        bool loaded;
    } cases[] = {
        {256, 1536, 256, true}, {1024, 768, 256, true},  {768, 1024, 256, true},
        {1536, 256, 256, true}, {1000, 500, 250, false}, // A panorama.
    };
    for (const auto& c : cases) {
        Image image = GenImageColor(c.width, c.height, kRed);
        const TextureCubemap cubemap = LoadTextureCubemap(image, CUBELAYOUT_AUTO);
        EXPECT_EQ(cubemap.id != 0, c.loaded) << c.width << "x" << c.height;
        // The mipmaps and format fields stay 0 even for a cubemap that loaded, and the face size
        // is filled in even for the one that failed.
        EXPECT_EQ(std::tie(cubemap.width, cubemap.height, cubemap.mipmaps, cubemap.format),
                  std::make_tuple(c.size, c.size, 0, 0));
        if (c.loaded) {
            EXPECT_THAT(driver.textures.at(cubemap.id).levels,
                        Each(AllOf(Field(&GlTexture::Level::width, c.size), Field(&GlTexture::Level::height, c.size))));
            UnloadTexture(cubemap);
        }
        UnloadImage(image);
    }
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: IMAGE: Failed to load cubemap image"));

    // A square and two near misses match no layout. Unlike the panorama, these leave the width at
    // 0 as well, and their warning is about the layout.
    for (const auto& [width, height] : {std::pair{512, 512}, {600, 500}, {500, 600}}) {
        Image image = GenImageColor(width, height, kRed);
        const TextureCubemap cubemap = LoadTextureCubemap(image, CUBELAYOUT_AUTO);
        EXPECT_EQ(std::tie(cubemap.id, cubemap.width), std::make_tuple(0u, 0));
        EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: IMAGE: Failed to detect cubemap image layout"));
        UnloadImage(image);
    }
    EXPECT_EQ(driver.liveObjects(), 0);
}

TEST_F(GpuTexture, CrossFacesComeFromTheirCells)
{
    // A 4x3 cross of 2-pixel faces, each cell a colour of its own: red = 10 * column + row.
    Image image = GenImageColor(8, 6, kBlue);
    // Integer division gives each pixel its cell: x 5 and y 2 lie in column 2 and row 1, so red is
    // 21.
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 8; x++)
            static_cast<Color*>(image.data)[y * 8 + x] = {static_cast<uint8_t>(10 * (x / 2) + y / 2), 0, 0, 255};
    const TextureCubemap cubemap = LoadTextureCubemap(image, CUBELAYOUT_AUTO);
    ASSERT_NE(cubemap.id, 0u);
    const auto& faces = driver.textures.at(cubemap.id).levels;
    ASSERT_EQ(faces.size(), 6u);
    // The red value of the cell that each face must come from, written as column and row: 21 is
    // column 2 of row 1, and 1 is column 0 of the same row.
    const int cells[] = {21, 1, 10, 12, 11, 31};
    // Blending lowers the marks slightly: a red of 21 becomes 21 * 255 >> 8 = 20 and stays 20 over
    // the magenta. The expected colour goes through the same function, so the loss is on both
    // sides.
    for (int face = 0; face < 6; face++) {
        ASSERT_EQ(faces[face].bytes.size(), 16u);
        // Each face is blended over magenta, which rounds the channels down.
        const Color expected =
            ColorAlphaBlend({255, 0, 255, 255}, {static_cast<uint8_t>(cells[face]), 0, 0, 255}, {255, 255, 255, 255});
        for (int pixel = 0; pixel < 4; pixel++) {
            Color stored;
            std::memcpy(&stored, &faces[face].bytes[pixel * 4], 4);
            EXPECT_EQ(stored, expected) << face;
        }
    }
    UnloadTexture(cubemap);
    UnloadImage(image);
}

TEST_F(GpuTexture, AVerticalStripLeavesTheImageToTheCaller)
{
    Image image = GenImageColor(4, 24, kRed);
    Image copy = ImageCopy(image);
    const TextureCubemap cubemap = LoadTextureCubemap(image, CUBELAYOUT_STRIP_VERTICAL);
    EXPECT_NE(cubemap.id, 0u);
    // Building the faces must not write to the caller's image, which is compared with a copy made
    // beforehand.
    EXPECT_EQ(std::memcmp(image.data, copy.data, 4 * 24 * 4), 0);
    UnloadTexture(cubemap);
    UnloadImage(copy);
    UnloadImage(image);

    // A strip too short for six faces gets the ground colour where the image ends.
    Image shortStrip = GenImageColor(4, 10, kRed);
    // Faces are 4 high, so the last one would start at row 20, far below the 10 rows there are. It
    // stays plain magenta, while the first face lies wholly inside and shows red, with 255 blended
    // down to 254.
    const TextureCubemap partial = LoadTextureCubemap(shortStrip, CUBELAYOUT_STRIP_VERTICAL);
    ASSERT_NE(partial.id, 0u);
    const auto& faces = driver.textures.at(partial.id).levels;
    ASSERT_EQ(faces.size(), 6u);
    EXPECT_EQ(faces[0].bytes[0], 254);
    EXPECT_THAT(std::vector<uint8_t>(faces[5].bytes.begin(), faces[5].bytes.begin() + 4),
                ElementsAre(255, 0, 255, 255));
    UnloadTexture(partial);
    UnloadImage(shortStrip);

    // A layout that the caller names is taken as it is, even where its faces would have no pixels.
    Image tiny = GenImageColor(2, 2, kRed);
    // A 3 x 4 cross has three faces side by side, and 2 / 3 is 0 in integers. The named layout
    // skips detection, so the failure is reported as one of loading.
    EXPECT_EQ(LoadTextureCubemap(tiny, CUBELAYOUT_CROSS_3X4).id, 0u);
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: IMAGE: Failed to load cubemap image"));
    UnloadImage(tiny);
}
