/*
 * Writes small images with ExportImage and ExportImageAsCode and checks what lands on disk. PNG,
 * BMP and TGA files are read back by ImageMagick's convert, so a mistake that the library's own
 * loader might share would still show; KTX, raw and code files are compared with layouts worked
 * out by hand. A test makes its ScratchDirectory first, writes under relative names, and reads the
 * result with contentsOf or magickRgba. A LogCapture started before the export lets it check the
 * reported outcome as well.
 */
#include "support/log_capture.h"
#include "support/process.h"
#include "support/scratch_directory.h"
#include "textures/images.h"

#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <sstream>

using namespace zorvik;
using namespace zorvik::test;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace fs = std::filesystem;

namespace {

// A TGA is written bottom row first, which ImageMagick keeps unless it is told to turn it.
std::vector<uint8_t> magickRgba(const fs::path& file)
{
    // A depth of 8 gives one byte per channel whatever the file stores, and a file without alpha
    // comes back with 255, so the result has four bytes per pixel.
    const std::string bytes = run("convert '" + file.string() + "' -auto-orient -depth 8 rgba:-");
    return {bytes.begin(), bytes.end()};
}

uint32_t wordAt(const std::string& file, size_t offset)
{
    uint32_t word = 0;
    // Asking at() for the last of the four bytes makes a file that is too short throw, where a
    // plain index would read past its end. For offset 64 that is byte 67, and stepping back three
    // gives the start of the word.
    std::memcpy(&word, &file.at(offset + 3) - 3, sizeof word);
    return word;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

TEST(ExportImage, WritesFilesThatImageMagickReadsBack)
{
    const ScratchDirectory scratch;
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255};
    // bytes is what the image stores in its own format, read the RGBA that ImageMagick should
    // return. The first 565 pixel is 0xFFFF, low byte first: red 31 << 3 is 248 and green 63 << 2
    // is 252.
    const struct {
        const char* file;
        int format;
        std::vector<uint8_t> bytes, read;
    } cases[] = {
        {"rgba.png", PIXFMT_R8G8B8A8, rgba, rgba},
        {"rgba.tga", PIXFMT_R8G8B8A8, rgba, rgba},
        {"rgb.bmp",
         PIXFMT_R8G8B8,
         {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30},
         {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255}},
        {"gray.tga",
         PIXFMT_GRAY8,
         {0, 80, 160, 255},
         {0, 0, 0, 255, 80, 80, 80, 255, 160, 160, 160, 255, 255, 255, 255, 255}},
        {"gray_alpha.png",
         PIXFMT_GRAY8_ALPHA8,
         {0, 255, 80, 0, 160, 128, 255, 255},
         {0, 0, 0, 255, 80, 80, 80, 0, 160, 160, 160, 128, 255, 255, 255, 255}},
        // Fields of five and six bits are shifted, not stretched.
        {"565.png",
         PIXFMT_R5G6B5,
         {0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00},
         {248, 252, 248, 255, 248, 0, 0, 255, 0, 252, 0, 255, 0, 0, 248, 255}},
    };
    LogCapture log;
    for (const auto& c : cases) {
        const ScopedImage image(imageOf(2, 2, c.format, c.bytes));
        ExportImage(image, c.file);
        EXPECT_THAT(log.take(), Contains("INFO: FILEIO: [" + std::string(c.file) + "] Image exported successfully"));
        EXPECT_EQ(magickRgba(c.file), c.read) << c.file;
    }
}

TEST(ExportImage, WritesABlockOfAnyOtherFormatAsColors)
{
    const ScratchDirectory scratch;
    // Channels are clamped to 0..1, scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so
    // 127, 0.25 gives 63, 2 gives 255 and -1 gives 0. The missing alpha becomes 255.
    const float floats[] = {1, 0.5f, 0, 2, -1, 0.25f};
    std::vector<uint8_t> bytes(sizeof floats);
    std::memcpy(bytes.data(), floats, sizeof floats);
    const ScopedImage image(imageOf(2, 1, PIXFMT_R32G32B32F, bytes));
    LogCapture log;
    ExportImage(image, "floats.png");
    EXPECT_THAT(log.takeWarnings(),
                ElementsAre("WARNING: IMAGE: Pixel format converted from 32bit to 8bit per channel"));
    EXPECT_EQ(magickRgba("floats.png"), (std::vector<uint8_t>{255, 127, 0, 255, 255, 0, 63, 255}));
}

TEST(ExportImage, WritesTheStoredBaseLevelAsRaw)
{
    const ScratchDirectory scratch;
    std::vector<uint8_t> bytes(2 * 2 * 16);
    // The values wrap past 255, as at i = 37 where 259 becomes 3. The file has to match them bit
    // for bit, although the conversion warning is expected here too.
    for (size_t i = 0; i < bytes.size(); i++) bytes[i] = static_cast<uint8_t>(i * 7);
    ScopedImage image(imageOf(2, 2, PIXFMT_R32G32B32A32F, bytes));
    LogCapture log;
    ExportImage(image, "floats.raw");
    EXPECT_THAT(log.takeWarnings(),
                ElementsAre("WARNING: IMAGE: Pixel format converted from 32bit to 8bit per channel"));
    EXPECT_EQ(contentsOf("floats.raw"), std::string(bytes.begin(), bytes.end()));
}

TEST(ExportImage, WritesEveryLevelToKtx)
{
    const ScratchDirectory scratch;
    ScopedImage square(GenImageColor(256, 256, {1, 2, 3, 4}));
    ImageMipmaps(&square);
    ASSERT_EQ(square.mipmaps, 9);
    ExportImage(square, "square.ktx");
    const std::string file = contentsOf("square.ktx");
    EXPECT_EQ(file.size(), 64 + 9 * 4 + (262144 + 65536 + 16384 + 4096 + 1024 + 256 + 64 + 16 + 4));
    EXPECT_EQ(file.substr(0, 12), "\xABKTX 11\xBB\r\n\x1A\n");
    const uint32_t kGlUnsignedByte = 0x1401, kGlRgba = 0x1908;
    // These thirteen words fill bytes 12 to 63, so the first level's size follows at 64. The 9 is
    // the level count, and the last 0 says that no key values come in between.
    const uint32_t header[] = {0x04030201, kGlUnsignedByte, 1, kGlRgba, kGlRgba, kGlRgba, 256, 256, 0, 0, 1, 9, 0};
    for (size_t i = 0; i < std::size(header); i++) EXPECT_EQ(wordAt(file, 12 + 4 * i), header[i]) << "field " << i;
    EXPECT_EQ(wordAt(file, 64), 262144u);
    EXPECT_EQ(file.substr(68, 4), "\x01\x02\x03\x04");
    // The length is given because the literal holds zero bytes. The last level is one pixel: its
    // size of 4, then its four channels.
    EXPECT_EQ(file.substr(file.size() - 8), std::string("\x04\x00\x00\x00\x01\x02\x03\x04", 8));
}

TEST(ExportImage, GivesTheLastKtxLevelsOfAnOblongImageOnePixelAtLeast)
{
    const ScratchDirectory scratch;
    ScopedImage oblong(GenImageColor(8, 2, {9, 9, 9, 9}));
    ImageFormat(&oblong, PIXFMT_R8G8B8);
    ImageMipmaps(&oblong);
    ASSERT_EQ(oblong.mipmaps, 4);
    ExportImage(oblong, "oblong.ktx");
    const std::string file = contentsOf("oblong.ktx");
    // Levels of 8x2, 4x1, 2x1 and 1x1.
    ASSERT_EQ(file.size(), 64u + 4 * 4 + (48 + 12 + 6 + 3));
    EXPECT_EQ(wordAt(file, 64), 48u);
    // A four-byte size precedes each level, so the second size comes after 64 + 4 + 48 = 116
    // bytes; at three bytes a pixel, 4x1 makes 12.
    EXPECT_EQ(wordAt(file, 64 + 4 + 48), 12u);
    EXPECT_EQ(wordAt(file, 64 + 8 + 60), 6u);
    EXPECT_EQ(wordAt(file, 64 + 12 + 66), 3u);
    EXPECT_EQ(file.substr(file.size() - 3), "\x09\x09\x09");
}

TEST(ExportImage, RefusesWhatItCannotWriteAndSaysSo)
{
    const ScratchDirectory scratch;
    const ScopedImage dxt1(imageOf(4, 4, PIXFMT_DXT1_RGB, std::vector<uint8_t>(8, 0xAB)));
    const ScopedImage colors(numberedImage());
    LogCapture log;

    // The KTX path still looks up a GL format after the pixels could not be read, which gives it
    // one warning more than the other types.
    ExportImage(dxt1, "dxt1.ktx");
    EXPECT_THAT(log.takeWarnings(),
                ElementsAre("WARNING: IMAGE: Pixel data retrieval not supported for compressed image formats",
                            "WARNING: IMAGE: GL format not supported for KTX export (-1)",
                            "WARNING: FILEIO: [dxt1.ktx] Failed to export image"));
    for (const char* file : {"dxt1.png", "dxt1.bmp", "dxt1.tga"}) {
        ExportImage(dxt1, file);
        EXPECT_THAT(log.takeWarnings(),
                    ElementsAre("WARNING: IMAGE: Pixel data retrieval not supported for compressed image formats",
                                "WARNING: FILEIO: [" + std::string(file) + "] Failed to export image"));
    }
    ExportImage(colors, "colors.jpg");
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: FILEIO: [colors.jpg] Failed to export image"));
    // A refused export must leave no file behind, not even an empty one.
    EXPECT_TRUE(fs::is_empty("."));
}

TEST(ExportImage, ReportsAFailedWriteAsAFailure)
{
    const ScratchDirectory scratch;
    const ScopedImage image(numberedImage());
    LogCapture log;
    for (const std::string file : {"full.png", "full.bmp", "full.tga", "full.ktx", "full.raw", "no/such/dir.png"}) {
        // The last name lies in a directory that does not exist, so it fails without being
        // prepared.
        if (!file.starts_with("no/")) createFullFile(file);
        ExportImage(image, file.c_str());
        const std::vector<std::string> lines = log.take();
        EXPECT_THAT(lines, Contains("WARNING: FILEIO: [" + file + "] Failed to export image"));
        EXPECT_THAT(lines, Not(Contains("INFO: FILEIO: [" + file + "] Image exported successfully")));
    }
}

TEST(ExportImageAsCode, WritesTheBytesTwentyToALine)
{
    const ScratchDirectory scratch;
    const ScopedImage tiny(imageOf(3, 1, PIXFMT_GRAY8, {0x00, 0xAB, 0x0F}));
    ExportImageAsCode(tiny, "my_image.h");
    const std::vector<std::string> lines = linesOf(contentsOf("my_image.h"));
    // Ten banner lines, a blank, the heading, three defines, a blank and two lines of data make
    // 18.
    ASSERT_EQ(lines.size(), 18u);
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(lines[i].size(), 88u) << "line " << i + 1;
        EXPECT_TRUE(lines[i].starts_with("//") && lines[i].ends_with("//")) << lines[i];
    }
    EXPECT_EQ(lines[0], std::string(88, '/'));
    EXPECT_EQ(lines[1], "//" + std::string(84, ' ') + "//");
    EXPECT_EQ(lines[2], "// ImageAsCode exporter v1.0 - Image pixel data exported as an array of bytes" +
                            std::string(9, ' ') + "//");
    // Parentheses matter here: with braces the vector would hold the two iterators and not the
    // lines between them.
    EXPECT_THAT(std::vector(lines.begin() + 10, lines.end()),
                ElementsAre("", "// Image data information", "#define MY_IMAGE_WIDTH    3",
                            "#define MY_IMAGE_HEIGHT   1",
                            "#define MY_IMAGE_FORMAT   1          // zorvik internal pixel format", "",
                            "static unsigned char MY_IMAGE_DATA[3] = { 0x0,", "0xab, 0xf };"));

    // Each byte equals its index, so the text shows where lines break: after index 0, 20 and 40,
    // which leaves the first value alone and puts twenty on a full line.
    std::vector<uint8_t> bytes(45);
    for (size_t i = 0; i < bytes.size(); i++) bytes[i] = static_cast<uint8_t>(i);
    const ScopedImage longer(imageOf(45, 1, PIXFMT_GRAY8, bytes));
    ExportImageAsCode(longer, "longer.h");
    const std::vector<std::string> data = linesOf(contentsOf("longer.h"));
    EXPECT_THAT(std::vector(data.end() - 4, data.end()),
                ElementsAre("static unsigned char LONGER_DATA[45] = { 0x0,",
                            "0x1, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xa, 0xb, 0xc, 0xd, 0xe, 0xf, 0x10, 0x11, "
                            "0x12, 0x13, 0x14,",
                            "0x15, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f, 0x20, 0x21, 0x22, "
                            "0x23, 0x24, 0x25, 0x26, 0x27, 0x28,",
                            "0x29, 0x2a, 0x2b, 0x2c };"));
}

} // namespace
