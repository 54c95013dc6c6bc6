/*
 * These tests load fonts from descriptor, image and vector files and from images in memory, then
 * check the glyph records, the texture that the recording driver holds and the log. The fixture
 * loads the default font before each test, because the loaders fall back to it on failure and a
 * test recognises it by its texture id. A live object count of 1 therefore means that only the
 * default atlas remains and nothing leaked. Calls to `log.take()` drop earlier messages, so that
 * later checks see only what the load itself wrote.
 */
#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"
#include "support/scratch_directory.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace zorvik::test;
using namespace testing;

namespace {

// Every pixel of `kKey` in an image font is gap or margin; `kInk` fills the glyphs.
constexpr Color kKey{255, 0, 255, 255}, kInk{255, 255, 255, 255};

const std::string kDescriptor = "info face=\"Test\" size=12\n"
                                "common lineHeight=14 base=11 scaleW=32 scaleH=32 pages=1\n"
                                "page id=0 file=\"page.png\"\n"
                                "chars count=2\n"
                                "char id=65   x=0 y=0 width=5 height=7 xoffset=1 yoffset=2 xadvance=6   page=0\n"
                                "char id=66   x=8 y=0 width=4 height=7 xoffset=0 yoffset=2 xadvance=5 page=0\n"
                                "kernings count=0\n";

class FontFiles : public Test {
protected:
    // GoogleTest builds the members before SetUp and destroys them after TearDown, so the driver
    // sees the default atlas both created and freed.
    void SetUp() override { LoadFontDefault(); }
    void TearDown() override { UnloadFontDefault(); }

    /// Writes a gray or RGBA page of 32 x 32.
    static void writePage(const char* path, int format)
    {
        // The gray of 90 is the value that the BMFont test later finds as a glyph's alpha.
        Image page = GenImageColor(32, 32, {90, 90, 90, 255});
        ImageFormat(&page, format);
        ExportImage(page, path);
        UnloadImage(page);
    }

    // A failed load returns the default font rather than an empty one, so sharing its texture is
    // the sign of failure. Such a result must not be unloaded by the test, as TearDown does that.
    bool isDefault(const Font& font) const { return font.texture.id == GetFontDefault().texture.id; }

    LogCapture log;
    RecordingGl driver;
    ScratchDirectory scratch;
};

/// An image font of glyphs `widths` wide and 5 high in one row, with 1-pixel gaps and margins.
Image imageFont(const std::vector<int>& widths, int rows = 1)
{
    // Widths {3, 5, 2} give 1 + 4 + 6 + 3 = 14 pixels: the left margin, then each glyph with the
    // gap after it. Two rows give a height of 1 + 2 * 6 = 13.
    int width = 1;
    for (int w : widths) width += w + 1;
    Image image = GenImageColor(width, 1 + rows * 6, kKey);
    for (int row = 0; row < rows; row++) {
        int x = 1;
        for (int w : widths) {
            ImageDrawRectangle(&image, x, 1 + row * 6, w, 5, kInk);
            x += w + 1;
        }
    }
    return image;
}

} // namespace

TEST_F(FontFiles, ReadsABMFontBesideItsPage)
{
    createFile("fonts/a.fnt", kDescriptor);
    writePage("fonts/page.png", PIXFMT_GRAY8);
    // Drops what writing the page logged.
    log.take();
    const Font font = LoadFont("fonts/a.fnt");
    ASSERT_FALSE(isDefault(font));
    EXPECT_EQ(font.baseSize, 14);
    ASSERT_EQ(font.glyphCount, 2);
    EXPECT_EQ(font.glyphs[0].codepoint, 65);
    EXPECT_EQ(font.glyphs[1].codepoint, 66);
    EXPECT_THAT(font.recs[1], near(Rectangle{8, 0, 4, 7}));
    EXPECT_EQ(font.glyphs[0].offsetX, 1);
    EXPECT_EQ(font.glyphs[0].offsetY, 2);
    EXPECT_EQ(font.glyphs[0].advance, 6);
    // A gray page becomes white whose alpha is the gray.
    EXPECT_EQ(font.texture.format, PIXFMT_GRAY8_ALPHA8);
    // Each pixel of this format takes two bytes, gray first and alpha second, so bytes 0 and 1 are
    // the glyph's top-left pixel.
    const Image& a = font.glyphs[0].image;
    ASSERT_EQ(a.format, PIXFMT_GRAY8_ALPHA8);
    EXPECT_EQ(static_cast<const uint8_t*>(a.data)[0], 255);
    EXPECT_NEAR(static_cast<const uint8_t*>(a.data)[1], 90, 1); // the page's gray
    EXPECT_EQ(driver.textures.at(font.texture.id).parameters.at(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_THAT(log.take(), Contains("INFO: FONT: [fonts/a.fnt] Font loaded successfully"));
    UnloadFont(font);

    // Without a folder, the page is looked up in the working directory.
    createFile("b.fnt", kDescriptor);
    writePage("page.png", PIXFMT_R8G8B8A8);
    const Font here = LoadFont("b.fnt");
    EXPECT_FALSE(isDefault(here));
    // Unlike the gray page, an RGBA page keeps its format.
    EXPECT_EQ(here.texture.format, PIXFMT_R8G8B8A8);
    UnloadFont(here);

    // A line ends at its own end, not where a longer line before it ended.
    createFile("c.fnt", kDescriptor.substr(0, kDescriptor.find("char id")) +
                            "char id=65 x=0 y=0 width=5 height=7 xoffset=1 yoffset=2 xadvance=66 page=0\n"
                            "char id=66 x=8 y=0 width=4 height=7 xoffset=0 yoffset=2 xadvance=5");
    const Font shorter = LoadFont("c.fnt");
    ASSERT_EQ(shorter.glyphCount, 2);
    // The two glyph lines match column by column up to the advance, so a leftover byte of the
    // first would turn this 5 into 56. The last line also ends without a newline.
    EXPECT_EQ(shorter.glyphs[1].advance, 5);
    UnloadFont(shorter);
}

TEST_F(FontFiles, AMissingPageRevertsToTheDefaultFont)
{
    createFile("lonely.fnt", kDescriptor);
    // The descriptor is well formed and only its page is absent, hence a different warning from
    // that of a malformed descriptor.
    const Font font = LoadFont("lonely.fnt");
    EXPECT_TRUE(isDefault(font));
    EXPECT_THAT(log.takeWarnings(),
                Contains("WARNING: FONT: [lonely.fnt] Failed to load texture, reverted to default font"));
    EXPECT_EQ(driver.liveObjects(), 1); // the default font's atlas alone
}

TEST_F(FontFiles, MalformedDescriptorsGiveTheDefaultFont)
{
    // With a good page in place, a failure can only come from the descriptor.
    writePage("page.png", PIXFMT_GRAY8);
    // Steps over `line` newlines to find the start of that line, then puts `text` in place of
    // everything up to its newline, which is kept.
    const auto withLine = [](int line, const std::string& text) {
        std::string result;
        size_t start = 0;
        for (int i = 0; i < line; i++) start = kDescriptor.find('\n', start) + 1;
        return kDescriptor.substr(0, start) + text + kDescriptor.substr(kDescriptor.find('\n', start));
    };
    // The cases leave out a needed field, promise 40 glyphs where two follow, give a negative
    // count, or hold a line of 411 characters.
    const std::string cases[] = {
        "one line only",
        withLine(1, "common base=11"),
        withLine(2, "page id=0"),
        withLine(3, "chars number=2"),
        withLine(3, "chars count=40"),
        withLine(3, "chars count=-1"),
        withLine(5, "char id=66 x=8"),
        withLine(4, "char id=65 " + std::string(400, 'x')),
    };
    for (const std::string& descriptor : cases) {
        createFile("bad.fnt", descriptor);
        log.take();
        const Font font = LoadFont("bad.fnt");
        EXPECT_TRUE(isDefault(font)) << descriptor;
        // The word names the descriptor, not the page image, which is fine.
        EXPECT_THAT(log.takeWarnings(),
                    ElementsAre("WARNING: FONT: [bad.fnt] Failed to read font descriptor -> Using default font"))
            << descriptor;
        // A failed load must leave no texture behind.
        EXPECT_EQ(driver.liveObjects(), 1) << descriptor;
    }
    // An empty file is one that can't be read at all.
    createFile("bad.fnt", "");
    log.take();
    EXPECT_TRUE(isDefault(LoadFont("bad.fnt")));
    EXPECT_THAT(log.takeWarnings(),
                ElementsAre("WARNING: FILEIO: [bad.fnt] Failed to read text file",
                            "WARNING: FONT: [bad.fnt] Failed to load font texture -> Using default font"));
}

TEST_F(FontFiles, ImageFontsAreCutAtTheKeyColour)
{
    Image image = imageFont({3, 5, 2}, 2);
    // The first glyph gets codepoint 40 and the rest count up along each row, then down the rows,
    // to 45.
    const Font font = LoadFontFromImage(image, kKey, 40);
    ASSERT_EQ(font.glyphCount, 6);
    EXPECT_EQ(font.baseSize, 5);
    EXPECT_THAT(font.recs[0], near(Rectangle{1, 1, 3, 5}));
    // The second glyph starts at 1 + 3 + 1 = 5, after the margin, the first glyph and a gap. The
    // second row starts at 1 + 6 = 7.
    EXPECT_THAT(font.recs[1], near(Rectangle{5, 1, 5, 5}));
    EXPECT_THAT(font.recs[3], near(Rectangle{1, 7, 3, 5}));
    for (int i = 0; i < 6; i++) EXPECT_EQ(font.glyphs[i].codepoint, 40 + i);
    // The key is transparent black in the texture.
    const std::vector<uint8_t>& texels = driver.textures.at(font.texture.id).levels.at(0).bytes;
    // Eight bytes are the first two pixels of the top margin. Their colour must be cleared too,
    // not just their alpha.
    EXPECT_THAT(std::vector(texels.begin(), texels.begin() + 8), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0));
    UnloadFont(font);
    // The image still belongs to the caller after the load, so it can be exported here and must be
    // freed here.
    ExportImage(image, "font.png");
    UnloadImage(image);
    // `LoadFont` is given neither a key nor a first codepoint: it cuts this magenta-keyed file
    // alike and starts at 32.
    const Font loaded = LoadFont("font.png");
    EXPECT_EQ(loaded.glyphCount, 6);
    EXPECT_EQ(loaded.glyphs[0].codepoint, 32);
    UnloadFont(loaded);
    EXPECT_EQ(driver.liveObjects(), 1);
}

TEST_F(FontFiles, MalformedImageFontsGiveTheDefaultFont)
{
    Image allKey = GenImageColor(8, 8, kKey);
    Image runsOffTheRight = imageFont({3});
    ImageDrawRectangle(&runsOffTheRight, 4, 1, 1, 5, kInk); // the gap after the glyph, and so the glyph, reach the edge
    Image runsOffTheBottom = GenImageColor(8, 8, kKey);
    // The glyph covers rows 1 to 7 of 8, so no key pixel below it marks its end.
    ImageDrawRectangle(&runsOffTheBottom, 1, 1, 3, 7, kInk);
    // One glyph more than the 256 that `most` shows to be accepted.
    Image tooMany = imageFont(std::vector(257, 1));
    for (Image* image : {&allKey, &runsOffTheRight, &runsOffTheBottom, &tooMany}) {
        const Font font = LoadFontFromImage(*image, kKey, 32);
        EXPECT_TRUE(isDefault(font));
        EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: FONT: Image font is malformed -> Using default font"));
        UnloadImage(*image);
    }
    Image most = imageFont(std::vector(256, 1));
    const Font full = LoadFontFromImage(most, kKey, 32);
    EXPECT_EQ(full.glyphCount, 256);
    EXPECT_EQ(full.glyphs[255].codepoint, 32 + 255);
    UnloadFont(full);
    UnloadImage(most);
    EXPECT_EQ(driver.liveObjects(), 1);
}

TEST_F(FontFiles, PicksTheReaderByExtension)
{
    // This test reads fonts installed on the system, so it fails on a machine without these two
    // files.
    const Font font = LoadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // No size or glyph set is passed, so these are the loader's defaults for vector fonts.
    EXPECT_EQ(font.baseSize, 32);
    EXPECT_EQ(font.glyphCount, 95);
    EXPECT_EQ(driver.textures.at(font.texture.id).parameters.at(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    UnloadFont(font);
    // The copy has an upper-case extension, which must select the same reader as a lower-case one.
    createFile("upper.OTF", contentsOf("/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf"));
    const Font upper = LoadFont("upper.OTF");
    EXPECT_EQ(upper.glyphCount, 95);
    EXPECT_FALSE(isDefault(upper));
    UnloadFont(upper);
    log.take();

    EXPECT_TRUE(isDefault(LoadFont("missing.png")));
    EXPECT_THAT(log.takeWarnings(),
                Contains("WARNING: FONT: [missing.png] Failed to load font texture -> Using default font"));
}
