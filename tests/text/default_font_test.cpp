/*
 * Checks the built-in font through the recording driver: its empty state before loading, its glyph
 * layout, its atlas pixels and its release. The fixture's members exist before SetUp() loads the
 * font and outlast TearDown(), so the texture is made and deleted on the same driver. Glyphs start
 * at codepoint 32, so the tests index them by codepoint minus 32.
 */
#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"

#include <gmock/gmock.h>

using namespace zorvik::test;
using namespace testing;

namespace {

constexpr int kAtlasSide = 128;

class DefaultFont : public Test {
protected:
    void SetUp() override { LoadFontDefault(); }
    void TearDown() override { UnloadFontDefault(); }

    LogCapture log;
    RecordingGl driver;
};

bool opaqueAt(const Image& image, int x, int y)
{
    const auto* pixels = static_cast<const uint8_t*>(image.data);
    // A pixel is two bytes, gray and then alpha, and the alpha is read: pixel (3, 2) of an image 6
    // wide is byte (2 * 6 + 3) * 2 + 1 = 31.
    return pixels[(y * image.width + x) * 2 + 1] == 255;
}

} // namespace

TEST(DefaultFontBeforeAWindow, IsEmptyAndDrawsNothing)
{
    // Uses no fixture, so the layer is running but LoadFontDefault() has not been called.
    RecordingGl driver;
    const Font font = GetFontDefault();
    EXPECT_EQ(font.texture.id, 0u);
    EXPECT_EQ(font.glyphCount, 0);
    EXPECT_EQ(font.glyphs, nullptr);
    EXPECT_EQ(font.recs, nullptr);
    DrawText("nothing", 0, 0, 20, {0, 0, 0, 255});
    DrawFPS(0, 0);
    EXPECT_THAT(driver.takeDraws(), IsEmpty());
    EXPECT_EQ(MeasureText("nothing", 20), 0);
}

TEST_F(DefaultFont, HasItsRecordAndLogs)
{
    const Font font = GetFontDefault();
    EXPECT_EQ(font.baseSize, 10);
    EXPECT_EQ(font.glyphCount, 224);
    EXPECT_EQ(font.texture.width, kAtlasSide);
    EXPECT_EQ(font.texture.height, kAtlasSide);
    EXPECT_EQ(font.texture.format, PIXFMT_GRAY8_ALPHA8);
    EXPECT_EQ(font.texture.mipmaps, 1);
    EXPECT_THAT(log.take(), Contains("INFO: FONT: Default font loaded successfully"));
}

TEST_F(DefaultFont, PlacesGlyphsInRowsOfTheAtlas)
{
    const Font font = GetFontDefault();
    // The first and last glyph of each row, and the solid glyph that the shapes use.
    // A row ends where its last glyph ends: 125, 123, 126, 123, 124, 123, 122, 122, 126 and 46.
    const struct {
        int codepoint;
        Rectangle rec;
    } cases[] = {
        {32, {1, 1, 3, 10}},     {55, {120, 1, 5, 10}},  {56, {1, 12, 5, 10}},    {76, {118, 12, 5, 10}},
        {77, {1, 23, 7, 10}},    {95, {121, 23, 5, 10}}, {96, {1, 34, 2, 10}},    {118, {118, 34, 5, 10}},
        {119, {1, 45, 5, 10}},   {127, {40, 45, 4, 10}}, {163, {119, 45, 5, 10}}, {164, {1, 56, 5, 10}},
        {188, {117, 56, 6, 10}}, {189, {1, 67, 6, 10}},  {207, {119, 67, 3, 10}}, {208, {1, 78, 7, 10}},
        {225, {117, 78, 5, 10}}, {226, {1, 89, 5, 10}},  {247, {121, 89, 5, 10}}, {248, {1, 100, 5, 10}},
        {255, {41, 100, 5, 10}},
    };
    // Row tops lie 11 apart, 10 for the glyph and 1 free. A glyph that would cross the right edge
    // starts the next row: 55 ends at 125, so 56, which is 5 wide, moves to x = 1.
    for (const auto& c : cases) {
        const int i = c.codepoint - 32;
        EXPECT_EQ(font.glyphs[i].codepoint, c.codepoint);
        EXPECT_THAT(font.recs[i], near(c.rec)) << c.codepoint;
    }
    for (int i = 0; i < font.glyphCount; i++) {
        const Glyph& glyph = font.glyphs[i];
        EXPECT_EQ(glyph.offsetX, 0);
        EXPECT_EQ(glyph.offsetY, 0);
        EXPECT_EQ(glyph.advance, 0);
        EXPECT_EQ(glyph.image.width, static_cast<int>(font.recs[i].width));
        EXPECT_EQ(glyph.image.height, 10);
        EXPECT_EQ(glyph.image.mipmaps, 1);
        EXPECT_EQ(glyph.image.format, PIXFMT_GRAY8_ALPHA8);
    }
}

TEST_F(DefaultFont, AtlasIsWhiteWithInkOnlyInsideGlyphs)
{
    const Font font = GetFontDefault();
    const std::vector<uint8_t>& atlas = driver.textures.at(font.texture.id).levels.at(0).bytes;
    // Stops the test here on a wrong size, because the loops below index the atlas by these
    // dimensions.
    ASSERT_EQ(atlas.size(), size_t{kAtlasSide * kAtlasSide * 2});
    // Marks the pixels that some glyph covers. The rectangle {1, 1, 3, 10} marks x from 1 to 3 and
    // y from 1 to 10.
    std::vector<bool> inside(kAtlasSide * kAtlasSide);
    for (int i = 0; i < font.glyphCount; i++) {
        const Rectangle r = font.recs[i];
        for (int y = int(r.y); y < int(r.y + r.height); y++)
            for (int x = int(r.x); x < int(r.x + r.width); x++) inside[y * kAtlasSide + x] = true;
    }
    int ink = 0;
    for (int p = 0; p < kAtlasSide * kAtlasSide; p++) {
        // Clear pixels must be white too, so that filtering at a glyph's edge blends only the
        // alpha and brings in no dark colour.
        ASSERT_EQ(atlas[2 * p], 255) << p;
        ASSERT_TRUE(atlas[2 * p + 1] == 0 || atlas[2 * p + 1] == 255) << p;
        if (atlas[2 * p + 1] == 0) continue;
        ink++;
        ASSERT_TRUE(inside[p]) << "ink outside every glyph at " << p % kAtlasSide << ", " << p / kAtlasSide;
    }
    // An atlas without any ink would pass every check in the loop, so a minimum is asked for.
    EXPECT_GT(ink, 1000);
}

TEST_F(DefaultFont, BlanksAreBlankAndTheSolidGlyphIsSolid)
{
    const Font font = GetFontDefault();
    const auto inkOf = [&](int codepoint) {
        const Image& image = font.glyphs[codepoint - 32].image;
        int count = 0;
        for (int y = 0; y < image.height; y++)
            for (int x = 0; x < image.width; x++) count += opaqueAt(image, x, y);
        return count;
    };
    // The control codes from 128 to 159 and the no-break space at 160 have no ink, nor does the
    // soft hyphen, 173.
    for (int codepoint = 128; codepoint <= 160; codepoint++) EXPECT_EQ(inkOf(codepoint), 0) << codepoint;
    EXPECT_EQ(inkOf(' '), 0);
    EXPECT_EQ(inkOf(173), 0);
    // The solid glyph fills its whole rectangle, 4 * 10 pixels.
    EXPECT_EQ(inkOf(127), 40);
    // Every other glyph shows something, and 'A' has the shape that its description gives.
    for (int codepoint = 33; codepoint < 256; codepoint++) {
        if (codepoint == 127 || codepoint == 173 || (codepoint >= 128 && codepoint <= 160)) continue;
        EXPECT_GT(inkOf(codepoint), 0) << codepoint;
    }
    const Image& a = font.glyphs['A' - 32].image;
    const char* rows[] = {"......", "######", "#....#", "#....#", "######",
                          "#....#", "#....#", "#....#", "......", "......"};
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 6; x++) EXPECT_EQ(opaqueAt(a, x, y), rows[y][x] == '#') << x << ", " << y;
}

TEST_F(DefaultFont, UnloadingReleasesTheTexture)
{
    const unsigned int id = GetFontDefault().texture.id;
    UnloadFont(GetFontDefault()); // not the caller's to release
    EXPECT_TRUE(driver.live.contains(id));
    // TearDown() unloads once more after this, so the test also covers a second unload.
    UnloadFontDefault();
    EXPECT_FALSE(driver.live.contains(id));
    EXPECT_EQ(GetFontDefault().texture.id, 0u);
}
