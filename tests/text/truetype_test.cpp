/*
 * Checks the way from a font file to a usable font in three stages: rasterizing glyphs with
 * LoadFontData, placing them with GenImageFontAtlas, and doing both plus the texture upload with
 * LoadFontEx. The first two stages run without any graphics driver; tests that need a texture
 * create a RecordingGl first and then load the default font, which is the fallback when a file is
 * refused. Atlas tests use either real glyphs or blank images of chosen sizes, and share one check
 * that places are in bounds and disjoint. Log lines are taken after each step, so a warning is
 * matched to the call that caused it.
 */
#include "text/font.h"

#include "support/address_space.h"
#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"
#include "support/scratch_directory.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

// A glyph image that the heap can't give is part of what these tests show: the sanitizers' allocators then give
// null too, as the C library's does. This holds for every test of the text program.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
extern "C" const char* __tsan_default_options() { return "allocator_may_return_null=1"; }

namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kCantarell = "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf"; // CFF outlines
// The same line is expected for broken files and for sizes that are too large.
constexpr const char* kNotAFont = "WARNING: FONT: Failed to process TTF font data";

// Owns an array returned by LoadFontData. The array carries no length, so the count given here
// must be the number of glyphs loaded; a larger one would read past the end. Copying is deleted
// because two owners would free the same images.
struct GlyphArray {
    GlyphArray(Glyph* loaded, int loadedCount) : glyphs(loaded), count(loadedCount) {}
    GlyphArray(const GlyphArray&) = delete;
    ~GlyphArray()
    {
        // Images go first, since the array holds the only pointers to them. A refused load leaves
        // glyphs null and the loop does not run.
        for (int i = 0; glyphs && i < count; i++) UnloadImage(glyphs[i].image);
        std::free(glyphs);
    }
    Glyph* glyphs;
    int count;
};

/// Glyphs with blank gray images of the given sizes.
struct BlankGlyphs {
    // Each glyph points into one of the inner pixel vectors. Growing the outer vector moves those
    // but keeps their heap buffers, so earlier pointers stay valid. The vectors own the memory:
    // these images must never be passed to UnloadImage.
    explicit BlankGlyphs(const std::vector<std::pair<int, int>>& sizes)
    {
        for (const auto& [width, height] : sizes) {
            pixels.emplace_back(size_t(width * height), uint8_t{200});
            glyphs.push_back(
                {int(glyphs.size()) + 32, 0, 0, 0, {pixels.back().data(), width, height, 1, PIXFMT_GRAY8}});
        }
    }
    std::vector<std::vector<uint8_t>> pixels;
    std::vector<Glyph> glyphs;
};

// The comparisons are strict, so places that merely share an edge do not overlap: one from x 0 to
// 10 and another starting at 10 fail at 10 < 10.
bool overlap(const Rectangle& a, const Rectangle& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// Every glyph with an image has a place of its size inside the atlas, and no two places overlap.
void expectSoundLayout(const Glyph* glyphs, const Rectangle* recs, int count, const Image& atlas)
{
    // A fatal assertion leaves just this function, so the calling test goes on to free its atlas
    // and places.
    for (int i = 0; i < count; i++) {
        const Rectangle& r = recs[i];
        ASSERT_EQ(r.width, glyphs[i].image.width) << i;
        ASSERT_EQ(r.height, glyphs[i].image.height) << i;
        ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= atlas.width && r.y + r.height <= atlas.height) << i;
        for (int j = 0; j < i; j++) {
            // Empty places are skipped because overlap() can still report them: a place of width 0
            // at x 5 lies strictly between the edges of one from 0 to 10.
            if (r.width > 0 && r.height > 0 && recs[j].width > 0 && recs[j].height > 0) {
                ASSERT_FALSE(overlap(r, recs[j])) << i << " and " << j;
            }
        }
    }
}

std::string fileBytes(const char* path) { return contentsOf(path); }

} // namespace

TEST(FontData, RasterizesTheDefaultSetWithABlankSpace)
{
    LogCapture log;
    // No codepoints and a count of 0 ask for the default set, the 95 characters from 32 to 126.
    const GlyphArray data(LoadFontData(kDejaVu, 20, nullptr, 0, FONTTYPE_DEFAULT), 95);
    ASSERT_NE(data.glyphs, nullptr);
    for (int i = 0; i < 95; i++) {
        EXPECT_EQ(data.glyphs[i].codepoint, 32 + i);
        EXPECT_EQ(data.glyphs[i].image.format, PIXFMT_GRAY8);
        EXPECT_EQ(data.glyphs[i].image.mipmaps, 1);
        EXPECT_GT(data.glyphs[i].advance, 0);
    }
    const Glyph& space = data.glyphs[0];
    // A space has no outline to rasterize, yet it gets a real image, as wide as its advance and as
    // high as the font size, with every byte 0.
    ASSERT_NE(space.image.data, nullptr);
    EXPECT_EQ(space.image.width, space.advance);
    EXPECT_EQ(space.image.height, 20);
    const auto* bytes = static_cast<const uint8_t*>(space.image.data);
    EXPECT_TRUE(std::all_of(bytes, bytes + space.image.width * 20, [](uint8_t b) { return b == 0; }));
    // Offsets are measured from the top of the line: a capital starts near it, and its foot near the baseline.
    const Glyph& h = data.glyphs['H' - 32];
    EXPECT_GE(h.offsetY, 0);
    EXPECT_LE(h.offsetY + h.image.height, 20);
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
}

TEST(FontData, BitmapsAreThresholdedAndDistanceFieldsPadded)
{
    int codepoints[] = {'A', 'g', ' '};
    const GlyphArray plain(LoadFontData(kDejaVu, 32, codepoints, 3, FONTTYPE_DEFAULT), 3);
    const GlyphArray bitmap(LoadFontData(kDejaVu, 32, codepoints, 3, FONTTYPE_BITMAP), 3);
    const GlyphArray sdf(LoadFontData(kDejaVu, 32, codepoints, 3, FONTTYPE_SDF), 3);
    ASSERT_TRUE(plain.glyphs && bitmap.glyphs && sdf.glyphs);
    // Only the two glyphs with outlines are compared here; the space at index 2 is checked below.
    for (int i = 0; i < 2; i++) {
        const Image& b = bitmap.glyphs[i].image;
        const auto* bytes = static_cast<const uint8_t*>(b.data);
        EXPECT_TRUE(std::all_of(bytes, bytes + b.width * b.height, [](uint8_t v) { return v == 0 || v == 255; }));
        const Glyph &p = plain.glyphs[i], &s = sdf.glyphs[i];
        // A distance field has 4 extra pixels on every side. The image therefore grows by 8 each
        // way and its offsets move back by 4, which leaves the outline itself where the plain
        // glyph has it.
        EXPECT_EQ(s.image.width, p.image.width + 8) << i;
        EXPECT_EQ(s.image.height, p.image.height + 8) << i;
        EXPECT_EQ(s.offsetX, p.offsetX - 4) << i;
        EXPECT_EQ(s.offsetY, p.offsetY - 4) << i;
    }
    // The space is the same blank in every kind.
    for (const GlyphArray* kind : {&plain, &bitmap, &sdf}) {
        EXPECT_EQ(kind->glyphs[2].image.width, plain.glyphs[2].advance);
        EXPECT_EQ(kind->glyphs[2].image.height, 32);
    }
}

TEST(FontData, RefusesFilesThatAreNoFontOrLieAboutTheirTables)
{
    LogCapture log;
    ScratchDirectory scratch;
    const std::string font = fileBytes(kDejaVu);
    ASSERT_GT(font.size(), 1000u);
    // The table directory starts at byte 12, and a record's length is its last four bytes, most
    // significant first. Setting byte 24 to 0x7F makes the length at least 0x7F000000, over two
    // billion bytes.
    std::string pastTheEnd = font;
    // The first table record's length, far beyond the end of the file.
    pastTheEnd[12 + 12] = '\x7F';
    // No height between the ascender and the descender, which would scale every size to infinity.
    std::string flat = font;
    // Reads a big-endian number, the byte order of font files: the bytes 1 and 2 give 1 * 256 + 2
    // = 258.
    const auto number = [&](size_t at, int bytes) {
        size_t value = 0;
        for (int i = 0; i < bytes; i++) value = value << 8 | uint8_t(flat[at + i]);
        return value;
    };
    // The table count is at byte 4 and each record takes 16 bytes: tag, checksum, offset, length.
    // In hhea a four-byte version comes first, so the four bytes cleared after it are the ascender
    // and the descender, two bytes each.
    for (size_t record = 12; record < 12 + 16 * number(4, 2); record += 16)
        if (flat.compare(record, 4, "hhea") == 0) std::fill_n(flat.begin() + long(number(record + 8, 4)) + 4, 4, '\0');
    // The files fail at different depths. Plain text has no font header, half a font loses table
    // data, and 40 bytes stop inside the second table record, which spans bytes 28 to 43.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text.ttf", "this is not a font at all"},
        {"cut.ttf", font.substr(0, font.size() / 2)},
        {"directory.ttf", font.substr(0, 40)},
        {"past.ttf", pastTheEnd},
        {"flat.ttf", flat},
    };
    for (const auto& c : cases) {
        createFile(c.name, c.bytes);
        EXPECT_EQ(LoadFontData(c.name, 20, nullptr, 0, FONTTYPE_DEFAULT), nullptr) << c.name;
        EXPECT_THAT(log.takeWarnings(), ElementsAre(kNotAFont)) << c.name;
    }
    EXPECT_EQ(LoadFontData("missing.ttf", 20, nullptr, 0, FONTTYPE_DEFAULT), nullptr);
    // A missing file also gives null and one warning, but its wording is left open here.
    EXPECT_THAT(log.takeWarnings(), SizeIs(1));
}

TEST(FontData, RefusesSizesWhoseGlyphsNoAtlasCouldHold)
{
    LogCapture log;
    // U+2031 is about 1.4 times as wide as the font size: at 12000 it would be some 16900 pixels wide.
    int wide = 0x2031, dot = '.';
    // 16385 is one past the largest size, while 12000 is well below it and is refused for the
    // width of its glyph alone. A null codepoint with count 1 takes the default numbering, and a
    // negative size must be refused by its magnitude too.
    const struct {
        int size;
        int* codepoint;
    } refused[] = {{100000, nullptr}, {68000, nullptr}, {16385, &dot}, {12000, &wide}, {-100000, nullptr}};
    for (const auto& c : refused) {
        EXPECT_EQ(LoadFontData(kDejaVu, c.size, c.codepoint, 1, FONTTYPE_DEFAULT), nullptr) << c.size;
        EXPECT_THAT(log.takeWarnings(), ElementsAre(kNotAFont)) << c.size;
    }
    // The largest size itself is made, for a glyph that fits.
    const GlyphArray largest(LoadFontData(kDejaVu, 16384, &dot, 1, FONTTYPE_DEFAULT), 1);
    ASSERT_NE(largest.glyphs, nullptr);
    EXPECT_GT(largest.glyphs[0].image.width, 1000);
    EXPECT_THAT(log.takeWarnings(), IsEmpty());

    // LoadFontEx needs a driver for its texture, and the default font must be loaded before it to
    // serve as the fallback.
    RecordingGl driver;
    LoadFontDefault();
    const Font font = LoadFontEx(kDejaVu, 100000, nullptr, 0);
    // Where LoadFontData gives null, LoadFontEx gives the default font, so a caller still has
    // something to draw with.
    EXPECT_EQ(font.texture.id, GetFontDefault().texture.id);
    EXPECT_THAT(log.takeWarnings(), ElementsAre(kNotAFont));
    UnloadFontDefault();
}

TEST(FontData, RefusesAtOnceACountNoGlyphArrayCouldHold)
{
    LogCapture log;
    // Codepoints counted up from 32 end exactly at INT_MAX for a count of INT_MAX - 31, and beyond
    // it for INT_MAX. 1 << 28 stays clear of that edge, so there the size of the array itself is
    // the obstacle.
    for (const int count : {INT_MAX, INT_MAX - 31, 1 << 28}) {
        EXPECT_EQ(LoadFontData(kDejaVu, 20, nullptr, count, FONTTYPE_DEFAULT), nullptr) << count;
        EXPECT_THAT(log.takeWarnings(),
                    ElementsAre("WARNING: FONT: Glyph count " + std::to_string(count) + " is too large"));
    }
    RecordingGl driver;
    LoadFontDefault();
    EXPECT_EQ(LoadFontEx(kDejaVu, 20, nullptr, INT_MAX).texture.id, GetFontDefault().texture.id);
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: FONT: Glyph count 2147483647 is too large"));
    UnloadFontDefault();
}

// The exit test runs in a child process, so the exhausted address space does not reach the other
// tests. The child reprints the captured warnings to stderr, where the pattern can match them, and
// its exit code tells whether the result was null. The anchors allow one warning and nothing else:
// loading stops at the first glyph that fails.
TEST(FontData, AGlyphImageTheHeapCanNotGiveFailsTheWholeArray)
{
    // At this size the glyphs' images take some hundred megabytes, far more than is left.
    EXPECT_EXIT(
        {
            LogCapture log;
            fillAddressSpace();
            const Glyph* glyphs = LoadFontData(kDejaVu, 2048, nullptr, 0, FONTTYPE_DEFAULT);
            for (const std::string& line : log.takeWarnings()) std::fprintf(stderr, "%s\n", line.c_str());
            _exit(glyphs ? 1 : 0);
        },
        ExitedWithCode(0), "^WARNING: FONT: Failed to make glyph image of codepoint [0-9]+\n$");
}

TEST(FontData, ReadsOutlinesOfBothKinds)
{
    for (const char* path : {kDejaVu, kCantarell}) {
        int codepoint = 'B';
        const GlyphArray data(LoadFontData(path, 24, &codepoint, 1, FONTTYPE_DEFAULT), 1);
        ASSERT_NE(data.glyphs, nullptr) << path;
        const Image& b = data.glyphs[0].image;
        // An empty image must stop the test here, because max_element would return the end pointer
        // and the check below would read it.
        ASSERT_GT(b.width * b.height, 0) << path;
        const auto* bytes = static_cast<const uint8_t*>(b.data);
        // Some pixel of the letter has to be fully covered, which shows that the outline was
        // filled and not just traced.
        EXPECT_EQ(*std::max_element(bytes, bytes + b.width * b.height), 255) << path;
    }
}

TEST(FontAtlas, SizesTheSquareFromTheGlyphArea)
{
    // 95 glyphs of 10 x 20 with padding 2 cover 31920 pixels; with a margin of 1.3 a side of 232.3 is needed.
    BlankGlyphs glyphs(std::vector(95, std::pair{10, 20}));
    Rectangle* recs = nullptr;
    const Image atlas = GenImageFontAtlas(glyphs.glyphs.data(), &recs, 95, 20, 2, 0);
    EXPECT_EQ(atlas.width, 256);
    EXPECT_EQ(atlas.height, 256);
    EXPECT_EQ(atlas.format, PIXFMT_GRAY8_ALPHA8);
    ASSERT_NE(recs, nullptr);
    // The first place starts one padding in from both edges. Neighbours are two paddings apart,
    // one belonging to each glyph.
    EXPECT_THAT(recs[0], near(Rectangle{2, 2, 10, 20}));
    EXPECT_THAT(recs[1], near(Rectangle{2 + 10 + 4, 2, 10, 20}));
    // Whole rows of 18 glyphs: the 19th would end at 2 + 18 * 14 + 10 = 264.
    EXPECT_THAT(recs[18], near(Rectangle{2, 2 + 24, 10, 20}));
    expectSoundLayout(glyphs.glyphs.data(), recs, 95, atlas);
    // White, with the coverage as alpha.
    const auto* pixels = static_cast<const uint8_t*>(atlas.data);
    // Each pixel is two bytes, gray then alpha. Pixel (2, 2) is the first glyph's corner and
    // carries the 200 of the blank images as alpha; pixel (1, 1) lies in the padding and stays
    // transparent.
    EXPECT_EQ(pixels[(2 * 256 + 2) * 2], 255);
    EXPECT_EQ(pixels[(2 * 256 + 2) * 2 + 1], 200);
    EXPECT_EQ(pixels[(1 * 256 + 1) * 2 + 1], 0);
    UnloadImage(atlas);
    std::free(recs);
}

TEST(FontAtlas, RowsNeverCrossTheEdgeNorOverwriteAndGrowOnlyWhenFull)
{
    // A narrow glyph before a wide one ends its row too late; a tall one reaches into the next row; and the
    // last glyphs find no row left. Each is given a place of its own.
    const struct {
        // With padding 1 the glyph 30 wide needs all 32 pixels of the first atlas, so it can't
        // share a row with a narrow one. In the second case a glyph 30 high stands among rows made
        // for a font size of 8.
        std::vector<std::pair<int, int>> sizes;
        int fontSize, side;
    } cases[] = {
        {{{2, 8}, {2, 8}, {2, 8}, {2, 8}, {2, 8}, {2, 8}, {30, 8}}, 8, 32},
        {{{8, 30}, {8, 8}, {8, 8}, {8, 8}, {8, 8}, {8, 8}, {8, 8}}, 8, 64},
        {std::vector(40, std::pair{6, 16}), 16, 128},
    };
    for (const auto& c : cases) {
        BlankGlyphs glyphs(c.sizes);
        const int count = static_cast<int>(c.sizes.size());
        Rectangle* recs = nullptr;
        const Image atlas = GenImageFontAtlas(glyphs.glyphs.data(), &recs, count, c.fontSize, 1, 0);
        EXPECT_EQ(atlas.width, c.side);
        expectSoundLayout(glyphs.glyphs.data(), recs, count, atlas);
        UnloadImage(atlas);
        std::free(recs);
    }
}

TEST(FontAtlas, EveryDejaVuSizeGetsASoundLayout)
{
    // Real glyph sizes differ from size to size, so no positions are expected, only a sound layout
    // for each of the 121 sizes.
    for (int size = 8; size <= 128; size++) {
        const GlyphArray data(LoadFontData(kDejaVu, size, nullptr, 95, FONTTYPE_DEFAULT), 95);
        ASSERT_NE(data.glyphs, nullptr);
        Rectangle* recs = nullptr;
        const Image atlas = GenImageFontAtlas(data.glyphs, &recs, 95, size, 2, 0);
        // The shared check names only glyph indices; this adds the font size to its failures.
        SCOPED_TRACE(size);
        expectSoundLayout(data.glyphs, recs, 95, atlas);
        UnloadImage(atlas);
        std::free(recs);
    }
}

TEST(FontAtlas, SkylinePacksOrWarnsPerGlyph)
{
    LogCapture log;
    BlankGlyphs fits(std::vector(30, std::pair{7, 12}));
    Rectangle* recs = nullptr;
    // The last argument chooses the packer: 1 is the skyline, 0 the plain rows of the tests above.
    Image atlas = GenImageFontAtlas(fits.glyphs.data(), &recs, 30, 12, 1, 1);
    expectSoundLayout(fits.glyphs.data(), recs, 30, atlas);
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
    UnloadImage(atlas);
    std::free(recs);

    // A strip wider than the square that its area asks for.
    BlankGlyphs strip({{100, 1}});
    // With padding 2 the strip covers 104 * 5 = 520 pixels, which asks for a side of about 29.6
    // and so 32, too narrow for 100. The atlas is still returned, and the glyph that found no
    // place has an empty rectangle.
    atlas = GenImageFontAtlas(strip.glyphs.data(), &recs, 1, 1, 2, 1);
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: FONT: Failed to package character (0)"));
    EXPECT_THAT(recs[0], near(Rectangle{0, 0, 0, 0}));
    UnloadImage(atlas);
    std::free(recs);

    // Any recognizable address will do, as it is only compared: without glyphs the call must leave
    // the caller's pointer as it was.
    Rectangle* untouched = reinterpret_cast<Rectangle*>(&log);
    atlas = GenImageFontAtlas(nullptr, &untouched, 95, 20, 2, 0);
    EXPECT_EQ(atlas.data, nullptr);
    EXPECT_EQ(untouched, reinterpret_cast<Rectangle*>(&log));
    EXPECT_THAT(log.takeWarnings(),
                ElementsAre("WARNING: FONT: Provided chars info not valid, returning empty image atlas"));
}

TEST(FontAtlas, ExtremePaddingAndSizesPlaceNothingOutside)
{
    LogCapture log;
    BlankGlyphs glyphs({{6, 9}, {7, 9}, {5, 9}, {6, 9}});
    const std::string unpacked = "WARNING: FONT: Failed to package character ";
    // The large paddings sit where int arithmetic gives out. Twice INT_MAX / 2 is INT_MAX - 1,
    // which still fits until a glyph's width of 6 is added; twice INT_MAX does not fit at all. The
    // row packer gives one warning for the whole atlas, the skyline one for each glyph.
    const struct {
        int fontSize, padding, method;
        bool placed;
        std::vector<std::string> warnings;
    } cases[] = {
        {9, 60000, 0, false, {"WARNING: FONT: No glyph fits in the font atlas"}},
        {INT_MAX, 1, 0, true, {}}, // every row after the first is too low: all four go on the first
        {9, INT_MAX / 2, 1, false, {unpacked + "(0)", unpacked + "(1)", unpacked + "(2)", unpacked + "(3)"}},
        {9, INT_MAX, 0, false, {"WARNING: FONT: No glyph fits in the font atlas"}},
        {9, INT_MAX, 1, false, {unpacked + "(0)", unpacked + "(1)", unpacked + "(2)", unpacked + "(3)"}},
    };
    for (const auto& c : cases) {
        Rectangle* recs = nullptr;
        const Image atlas = GenImageFontAtlas(glyphs.glyphs.data(), &recs, 4, c.fontSize, c.padding, c.method);
        SCOPED_TRACE(c.padding);
        // The array of places is allocated even when nothing was placed, so the caller frees it in
        // every case.
        ASSERT_NE(recs, nullptr);
        if (c.placed) {
            expectSoundLayout(glyphs.glyphs.data(), recs, 4, atlas);
        } else {
            for (int i = 0; i < 4; i++) EXPECT_THAT(recs[i], near(Rectangle{0, 0, 0, 0})) << i;
        }
        // The list is matched exactly and in order, so an extra warning fails as well as a lacking
        // one.
        EXPECT_THAT(log.takeWarnings(), ElementsAreArray(c.warnings));
        UnloadImage(atlas);
        std::free(recs);
    }
}

TEST(TrueTypeFont, LoadsWithItsAtlasAndFallsBackToTheDefault)
{
    LogCapture log;
    RecordingGl driver;
    // The default font goes in first and out last, because the fallback below shares its texture.
    LoadFontDefault();
    const Font font = LoadFontEx(kDejaVu, 18, nullptr, 0);
    EXPECT_EQ(font.baseSize, 18);
    EXPECT_EQ(font.glyphCount, 95);
    ASSERT_NE(font.texture.id, 0u);
    EXPECT_NE(font.texture.id, GetFontDefault().texture.id);
    for (int i = 0; i < font.glyphCount; i++) {
        // LoadFontData alone gives plain gray images. The atlas's two-channel format here shows
        // that LoadFontEx exchanged them for images cut from the atlas, each as wide as its place.
        EXPECT_EQ(font.glyphs[i].image.format, PIXFMT_GRAY8_ALPHA8);
        EXPECT_EQ(font.glyphs[i].image.width, static_cast<int>(font.recs[i].width));
    }
    UnloadFont(font);
    // The font was passed by value, so this copy still knows the texture id after unloading.
    EXPECT_FALSE(driver.live.contains(font.texture.id));

    ScratchDirectory scratch;
    createFile("plain.ttf", "plain text");
    const Font fallback = LoadFontEx("plain.ttf", 18, nullptr, 0);
    EXPECT_EQ(fallback.texture.id, GetFontDefault().texture.id);
    EXPECT_THAT(log.takeWarnings(), ElementsAre(kNotAFont));
    UnloadFont(fallback); // leaves the default font alone
    EXPECT_TRUE(driver.live.contains(GetFontDefault().texture.id));
    UnloadFontDefault();
}
