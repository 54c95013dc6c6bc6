/*
 * Loads files through LoadImage, LoadImageRaw and LoadImageAnim and checks format, size, level
 * count and pixel bytes, or the null data and warnings of a refusal. Common formats are written by
 * ImageMagick, and some are compared with its own reading of them. DDS, KTX and ASTC files that
 * need an exact layout come from ddsFile, ktxFile and astcFile, the first two of which fill their
 * headers field by field with put. A test makes its ScratchDirectory before its first file and
 * starts a LogCapture before the loads whose warnings it reads.
 */
#include "support/log_capture.h"
#include "support/process.h"
#include "support/scratch_directory.h"
#include "textures/images.h"

#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>

using namespace zorvik;
using namespace zorvik::test;
using testing::Contains;
using testing::ElementsAre;
using testing::Gt;
using testing::SizeIs;

namespace fs = std::filesystem;

namespace {

constexpr const char* kModels = "/usr/share/assimp/models";

// Takes over the image: it converts its own copy of the struct, copies the bytes out and then
// frees the pixels, so the caller must not use or unload its image afterwards.
std::vector<uint8_t> rgbaOf(Image image)
{
    ImageFormat(&image, PIXFMT_R8G8B8A8);
    std::vector<uint8_t> bytes = bytesOf(image);
    UnloadImage(image);
    return bytes;
}

// Writes a value at a byte offset in the machine's own byte order. The string grows to fit and
// resize fills the gap with zeros, so header fields that are not set read as 0.
template <typename T>
void put(std::string& file, size_t offset, T value)
{
    if (file.size() < offset + sizeof value) file.resize(offset + sizeof value);
    std::memcpy(&file[offset], &value, sizeof value);
}

/// A DDS header of a plain format, followed by the pixels.
std::string ddsFile(int width, int height, uint32_t flags, uint32_t bits, uint32_t alphaMask, std::string pixels)
{
    std::string file = "DDS ";
    put<uint32_t>(file, 4, 124);
    put<uint32_t>(file, 12, height);
    put<uint32_t>(file, 16, width);
    put<uint32_t>(file, 76, 32);
    put<uint32_t>(file, 80, flags);
    put<uint32_t>(file, 88, bits);
    put<uint32_t>(file, 104, alphaMask);
    // Writing the last header word brings the file to 128 bytes, the magic plus 124, so the pixels
    // start where a reader looks for them.
    put<uint32_t>(file, 124, 0);
    return file + pixels;
}

std::string ktxFile(uint32_t internalFormat, int width, int height, std::string keyValues, std::string pixels)
{
    std::string file = "\xABKTX 11\xBB\r\n\x1A\n";
    put<uint32_t>(file, 12, 0x04030201);
    put<uint32_t>(file, 28, internalFormat);
    put<int32_t>(file, 36, width);
    put<int32_t>(file, 40, height);
    put<uint32_t>(file, 60, keyValues.size());
    file += keyValues;
    // An offset equal to the file's size appends, so the level's own size lands just before its
    // pixels whatever the length of the key values.
    put<uint32_t>(file, file.size(), pixels.size());
    return file + pixels;
}

std::string astcFile(int blockWidth, int blockHeight, int width, int height, std::string blocks)
{
    std::string file = "\x13\xAB\xA1\x5C";
    file += {static_cast<char>(blockWidth), static_cast<char>(blockHeight), 1};
    // Each size takes three bytes, low byte first, so 300 would be 0x2C 0x01 0x00. With the magic
    // and the block sizes the header is 16 bytes.
    for (const int size : {width, height, 1}) file += {char(size & 0xFF), char(size >> 8 & 0xFF), char(size >> 16)};
    return file + blocks;
}

TEST(LoadImage, KeepsThePngChannelsWhateverTheCaseOfItsExtension)
{
    const ScratchDirectory scratch;
    const struct {
        const char *file, *type;
        int format;
        std::vector<uint8_t> firstPixel;
    } cases[] = {
        {"gray.PNG", "-type Grayscale", PIXFMT_GRAY8, {200}},
        {"gray_alpha.png",
         "-alpha set -channel A -evaluate set 50% +channel -type GrayscaleAlpha",
         PIXFMT_GRAY8_ALPHA8,
         {200, 128}},
        {"rgb.Png", "PNG24:", PIXFMT_R8G8B8, {200, 100, 50}},
        {"rgba.png", "PNG32:", PIXFMT_R8G8B8A8, {200, 100, 50, 255}},
    };
    for (const auto& c : cases) {
        // Relies on the two gray formats having the lowest values of those listed. type is a group
        // of options for gray but a prefix joined to the file name for color, as in convert -size
        // 3x2 xc:'rgb(200,100,50)' PNG24:rgb.Png.
        const bool gray = c.format <= PIXFMT_GRAY8_ALPHA8;
        run(std::string("convert -size 3x2 xc:'rgb(200,") + (gray ? "200,200" : "100,50") + ")' " +
            (gray ? c.type + std::string(" ") : std::string()) + (gray ? "" : c.type) + c.file);
        const ScopedImage image(LoadImage(c.file));
        EXPECT_EQ(image.format, c.format) << c.file;
        EXPECT_EQ(image.width, 3);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.mipmaps, 1);
        std::vector<uint8_t> bytes = bytesOf(image);
        bytes.resize(c.firstPixel.size());
        EXPECT_EQ(bytes, c.firstPixel) << c.file;
    }
}

TEST(LoadImage, ReadsOtherWritersFilesAsImageMagickDoes)
{
    const ScratchDirectory scratch;
    // Color grows from left to right and alpha from top to bottom, so mirrored columns or, where
    // alpha is kept, reversed rows would not match.
    run("convert rose: -alpha set -fx 'i/w' -channel A -fx 'j/h' +channel rose.png");
    run("convert rose.png -orient TopLeft rose.tga && convert rose.png -alpha off rose.bmp && convert rose.png -alpha "
        "off rose.gif");
    std::vector<fs::path> files = {"rose.png", "rose.tga", "rose.bmp", "rose.gif"};
    for (const char* name : {"LWO/LWO2/boxuv.png", "MD2/faerie2.bmp", "MD2/sydney.bmp", "SMD/holygrail.tga",
                             "X/top.tga", "Collada/duckCM.tga"})
        files.push_back(fs::path(kModels) / name);

    for (const fs::path& file : files) {
        // A plain Image, because rgbaOf frees it.
        const Image image = LoadImage(file.c_str());
        ASSERT_NE(image.data, nullptr) << file;
        const std::vector<uint8_t> ours = rgbaOf(image), theirs = magickRgba(file);
        ASSERT_THAT(ours, SizeIs(Gt(0u)));
        // std::mismatch walks theirs without knowing its end, so the sizes must agree first.
        ASSERT_EQ(ours.size(), theirs.size()) << file;
        const auto [mine, other] = std::mismatch(ours.begin(), ours.end(), theirs.begin());
        // The message is built only when the check fails, so the end iterator is not dereferenced.
        // Dividing the byte number by 4 gives the pixel.
        EXPECT_TRUE(mine == ours.end()) << file << ": byte " << mine - ours.begin() << " is " << int(*mine) << ", not "
                                        << int(*other);
    }
}

TEST(LoadImage, ReadsRadianceFilesAsFloats)
{
    const ScratchDirectory scratch;
    run("convert -size 2x1 xc:white white.hdr");
    const ScopedImage image(LoadImage("white.hdr"));
    // Asserted before the copy, as a refused file would have no data to read three floats from.
    ASSERT_EQ(image.format, PIXFMT_R32G32B32F);
    float first[3];
    std::memcpy(first, image.data, sizeof first);
    EXPECT_THAT(first, testing::Each(testing::FloatNear(1, 0.01f)));
}

TEST(LoadImage, ReportsWhatItCannotRead)
{
    const ScratchDirectory scratch;
    run("convert -size 64x64 plasma: whole.png && head -c 300 whole.png > cut.png");
    createFile("text.png", "not an image at all");
    createFile("picture.jpg", "whatever");
    LogCapture log;
    for (const char* file : {"cut.png", "text.png", "missing.png", "picture.jpg"})
        EXPECT_EQ(LoadImage(file).data, nullptr) << file;
    const std::vector<std::string> warnings = log.takeWarnings();
    EXPECT_THAT(warnings, Contains("WARNING: IMAGE: [cut.png] Failed to load data"));
    EXPECT_THAT(warnings, Contains("WARNING: FILEIO: [missing.png] Failed to open file"));
    EXPECT_THAT(warnings, Contains("WARNING: IMAGE: [picture.jpg] Fileformat not supported"));
    EXPECT_THAT(warnings, Contains("WARNING: IMAGE: [picture.jpg] Failed to load data"));
}

TEST(LoadImage, TakesGifCanvasesUpToTheLimitAndNamesTheLimitThatRefusesOne)
{
    const ScratchDirectory scratch;
    // One pixel in the far corner of the canvas, which the decoder must still fill whole.
    run("convert -size 1x1 xc:'rgb(10,200,30)' -repage 8192x8192+8191+8191 largest.gif");
    run("convert -size 1x1 xc:'rgb(10,200,30)' -repage 8193x8192+0+0 wider.gif");
    LogCapture log;
    // Both loaders have the same canvas limit, 8192 * 8192 = 67108864 pixels inclusive; one more
    // column makes 67117056.
    for (const bool animated : {false, true}) {
        int frames = 0;
        const ScopedImage largest(animated ? LoadImageAnim("largest.gif", &frames) : LoadImage("largest.gif"));
        ASSERT_NE(largest.data, nullptr) << animated;
        EXPECT_EQ(largest.width, 8192);
        EXPECT_EQ(largest.height, 8192);
        // Read straight from the data, as a copy of the canvas would take another 256 MiB.
        EXPECT_EQ(static_cast<const Color*>(largest.data)[pixelCount(largest) - 1], (Color{10, 200, 30, 255}));
        EXPECT_EQ(frames, animated ? 1 : 0);

        const ScopedImage wider(animated ? LoadImageAnim("wider.gif", &frames) : LoadImage("wider.gif"));
        EXPECT_EQ(wider.data, nullptr);
        const std::vector<std::string> warnings = log.takeWarnings();
        EXPECT_THAT(warnings, Contains("WARNING: IMAGE: GIF canvas of 8193x8192 is over the limit of 67108864 "
                                       "pixels (8192x8192)"));
        if (!animated) {
            EXPECT_THAT(warnings, Contains("WARNING: IMAGE: [wider.gif] Failed to load data"));
        }
    }
}

TEST(LoadImage, ReadsImageMagicksPlainDdsFilesInTheirOwnChannelOrder)
{
    const ScratchDirectory scratch;
    run("convert -size 4x2 xc:'rgb(200,100,50)' -define dds:compression=none rgb.dds");
    run("convert -size 4x2 xc:'rgba(200,100,50,0.6)' -define dds:compression=none rgba.dds");
    const ScopedImage rgb(LoadImage("rgb.dds")), rgba(LoadImage("rgba.dds"));
    EXPECT_EQ(rgb.format, PIXFMT_R8G8B8);
    EXPECT_EQ(rgba.format, PIXFMT_R8G8B8A8);
    EXPECT_EQ(pixelOf(rgb, 3, 1), (Color{200, 100, 50, 255}));
    EXPECT_EQ(pixelOf(rgba, 3, 1), (Color{200, 100, 50, 153}));
}

TEST(LoadImage, MovesTheAlphaOfSixteenBitDdsPixelsToTheLowBits)
{
    const ScratchDirectory scratch;
    // The flags and bit count of a1 and a4 are the same, so the alpha mask has to tell them apart.
    // The length is passed because the pixels hold zero bytes.
    createFile("a1.dds", ddsFile(2, 1, 0x41, 16, 0x8000, std::string("\x00\x80\x1F\x00", 4)));
    createFile("a4.dds", ddsFile(1, 1, 0x41, 16, 0xF000, std::string("\x34\xF2", 2)));
    createFile("565.dds", ddsFile(1, 1, 0x40, 16, 0, std::string("\x34\x12", 2)));
    const ScopedImage a1(LoadImage("a1.dds")), a4(LoadImage("a4.dds")), plain(LoadImage("565.dds"));
    EXPECT_EQ(a1.format, PIXFMT_R5G5B5A1);
    // 0x8000 has only its alpha bit set and becomes 0x0001; 0x001F moves up by one to 0x003E.
    EXPECT_EQ(bytesOf(a1), (std::vector<uint8_t>{0x01, 0x00, 0x3E, 0x00}));
    EXPECT_EQ(a4.format, PIXFMT_R4G4B4A4);
    // 0xF234 turns into 0x234F, stored low byte first.
    EXPECT_EQ(bytesOf(a4), (std::vector<uint8_t>{0x4F, 0x23}));
    EXPECT_EQ(plain.format, PIXFMT_R5G6B5);
    EXPECT_EQ(bytesOf(plain), (std::vector<uint8_t>{0x34, 0x12}));
}

TEST(LoadImage, KeepsTheMipmapsOfACompressedDdsThatAreInTheFile)
{
    const ScratchDirectory scratch;
    run("convert -size 16x8 plasma: -define dds:compression=dxt1 -define dds:mipmaps=3 chain.dds");
    const std::string whole = contentsOf("chain.dds");
    // Blocks are 8 bytes: 4x2 of them for 16x8 pixels, two for 8x4, and a whole one each for 4x2
    // and 2x1.
    ASSERT_EQ(whole.size(), 128u + 64 + 16 + 8 + 8);
    // Cuts the third level after 3 bytes, one fewer than even the 4 that the loader counts for it.
    createFile("cut.dds", whole.substr(0, 128 + 64 + 16 + 3));
    createFile("base.dds", whole.substr(0, 128 + 63));

    const ScopedImage chain(LoadImage("chain.dds")), cut(LoadImage("cut.dds"));
    EXPECT_EQ(chain.format, PIXFMT_DXT1_RGB);
    EXPECT_EQ(chain.mipmaps, 4);
    // A 4x2 level counts as half a block, so the last level starts 4 bytes early.
    EXPECT_EQ(bytesOf(chain, 4), std::vector<uint8_t>(whole.begin() + 128, whole.begin() + 128 + 92));
    EXPECT_EQ(cut.mipmaps, 2);
    EXPECT_EQ(bytesOf(cut, 2), std::vector<uint8_t>(whole.begin() + 128, whole.begin() + 128 + 80));
    EXPECT_EQ(LoadImage("base.dds").data, nullptr);
}

TEST(LoadImage, CopiesTheLinearSizeOfAOneLevelDds)
{
    const ScratchDirectory scratch;
    run("convert -size 8x8 plasma: -define dds:compression=dxt1 -define dds:mipmaps=0 dxt1.dds");
    run("convert -size 8x8 plasma: -alpha set -channel A -fx 'i/w' -define dds:compression=dxt5 "
        "-define dds:mipmaps=0 dxt5.dds");
    const struct {
        const char* file;
        int format;
        size_t size;
    } cases[] = {{"dxt1.dds", PIXFMT_DXT1_RGB, 32}, {"dxt5.dds", PIXFMT_DXT5_RGBA, 64}};
    for (const auto& c : cases) {
        const std::string file = contentsOf(c.file);
        ASSERT_EQ(file.size(), 128 + c.size);
        const ScopedImage image(LoadImage(c.file));
        EXPECT_EQ(image.format, c.format);
        EXPECT_EQ(image.mipmaps, 1);
        EXPECT_EQ(bytesOf(image), std::vector<uint8_t>(file.begin() + 128, file.end()));
    }
}

TEST(LoadImage, RefusesFilesWithTheWrongMagic)
{
    const ScratchDirectory scratch;
    const struct {
        const char *file, *warning;
    } cases[] = {
        {"bad.dds", "WARNING: IMAGE: [bad.dds] DDS file not a valid image"},
        {"bad.ktx", "WARNING: IMAGE: [bad.ktx] KTX file not a valid image"},
        {"bad.astc", "WARNING: IMAGE: [bad.astc] ASTC file not a valid image"},
    };
    LogCapture log;
    for (const auto& c : cases) {
        // 200 bytes are longer than the header of each type, so it is the magic that refuses the
        // file and not its length.
        createFile(c.file, std::string(200, 'x'));
        EXPECT_EQ(LoadImage(c.file).data, nullptr);
        EXPECT_THAT(log.takeWarnings(),
                    ElementsAre(c.warning, "WARNING: IMAGE: [" + std::string(c.file) + "] Failed to load data"));
    }
}

TEST(LoadImage, ReadsTheFirstLevelOfAKtxFileAfterItsKeyValues)
{
    const ScratchDirectory scratch;
    const std::string blocks = "ABCDEFGH";
    // The 20 bytes of key values have to be skipped: a loader that ignored them would take zeros
    // for the level's size.
    createFile("etc1.ktx", ktxFile(0x8D64, 4, 4, std::string(20, '\0'), blocks));
    createFile("etc2.ktx", ktxFile(0x9278, 4, 4, "", blocks + blocks));
    createFile("other.ktx", ktxFile(0x8058, 1, 1, "", "RGBA"));
    // 8x8 pixels need four blocks of 8 bytes. The level's size field says 8, in agreement with the
    // file, so the shortage shows only against the width and height.
    createFile("short.ktx", ktxFile(0x8D64, 8, 8, "", blocks));

    const ScopedImage etc1(LoadImage("etc1.ktx")), etc2(LoadImage("etc2.ktx")), other(LoadImage("other.ktx"));
    EXPECT_EQ(etc1.format, PIXFMT_ETC1_RGB);
    EXPECT_EQ(etc1.width, 4);
    EXPECT_EQ(bytesOf(etc1), std::vector<uint8_t>(blocks.begin(), blocks.end()));
    EXPECT_EQ(etc2.format, PIXFMT_ETC2_EAC_RGBA);
    // An internal format without a match leaves the format 0 but keeps the data, which is read
    // through the pointer.
    EXPECT_EQ(other.format, 0);
    EXPECT_EQ(std::string(static_cast<const char*>(other.data), 4), "RGBA");
    EXPECT_EQ(LoadImage("short.ktx").data, nullptr);
}

TEST(LoadImage, ReadsAstcFilesOfTwoBlockSizes)
{
    const ScratchDirectory scratch;
    // A block is 16 bytes whatever its size in pixels, so 8x4 pixels take two blocks of 4x4, and
    // 8x8 pixels one block of 8x8.
    createFile("4x4.astc", astcFile(4, 4, 8, 4, std::string(32, 'a')));
    createFile("8x8.astc", astcFile(8, 8, 8, 8, std::string(16, 'b')));
    createFile("6x6.astc", astcFile(6, 6, 6, 6, std::string(16, 'c')));
    // A block width of 0 has to be turned down with the same warning as 6x6, before anything is
    // divided by it.
    createFile("0x4.astc", astcFile(0, 4, 6, 6, std::string(16, 'c')));
    createFile("short.astc", astcFile(4, 4, 8, 8, std::string(32, 'a')));
    // Fewer than 4 pixels in 8x8 blocks count 0 bytes, which no image can hold.
    createFile("tiny.astc", astcFile(8, 8, 1, 3, std::string(16, 'b')));

    const ScopedImage small(LoadImage("4x4.astc")), large(LoadImage("8x8.astc"));
    EXPECT_EQ(small.format, PIXFMT_ASTC_4X4_RGBA);
    EXPECT_EQ(bytesOf(small), std::vector<uint8_t>(32, 'a'));
    EXPECT_EQ(large.format, PIXFMT_ASTC_8X8_RGBA);
    EXPECT_EQ(bytesOf(large), std::vector<uint8_t>(16, 'b'));
    LogCapture log;
    for (const char* file : {"6x6.astc", "0x4.astc"}) {
        EXPECT_EQ(LoadImage(file).data, nullptr);
        EXPECT_THAT(log.takeWarnings(), Contains("WARNING: IMAGE: [" + std::string(file) +
                                                 "] ASTC block size configuration not supported"));
    }
    EXPECT_EQ(LoadImage("short.astc").data, nullptr);
    EXPECT_EQ(LoadImage("tiny.astc").data, nullptr);
}

TEST(LoadImageRaw, SkipsTheHeaderAndRefusesAShortFile)
{
    const ScratchDirectory scratch;
    createFile("pixels.raw", "HEADER\x01\x02\x03\x04\x05\x06");
    const ScopedImage image(LoadImageRaw("pixels.raw", 2, 1, PIXFMT_R8G8B8, 6));
    EXPECT_EQ(bytesOf(image), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(image.mipmaps, 1);
    // 2x2 pixels of three bytes need 12, and 6 follow the header.
    EXPECT_EQ(LoadImageRaw("pixels.raw", 2, 2, PIXFMT_R8G8B8, 6).data, nullptr);
    EXPECT_EQ(LoadImageRaw("missing.raw", 1, 1, PIXFMT_GRAY8, 0).data, nullptr);
}

TEST(LoadImageAnim, GivesAllFramesOfAGifOneAfterAnother)
{
    const ScratchDirectory scratch;
    run("convert -delay 10 -size 3x2 xc:red xc:blue xc:lime anim.gif");
    run("convert -size 3x2 xc:red still.png");
    int frames = 0;
    const ScopedImage anim(LoadImageAnim("anim.gif", &frames));
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(anim.width, 3);
    EXPECT_EQ(anim.height, 2);
    EXPECT_EQ(anim.format, PIXFMT_R8G8B8A8);
    // Frames lie end to end, six pixels each, so index 6 starts the second and 17 is the last
    // pixel of the third. width and height are those of one frame.
    const auto* colors = static_cast<const Color*>(anim.data);
    EXPECT_EQ(colors[0], (Color{255, 0, 0, 255}));
    EXPECT_EQ(colors[6], (Color{0, 0, 255, 255}));
    EXPECT_EQ(colors[17], (Color{0, 255, 0, 255}));

    // Reset so that the 1 below can only come from this call, which counts a PNG as one frame.
    frames = 0;
    const ScopedImage still(LoadImageAnim("still.png", &frames));
    EXPECT_EQ(frames, 1);
    EXPECT_NE(still.data, nullptr);
}

TEST(LoadImageAnim, RefusesFramesOverOneGibibyteWithAWarning)
{
    const ScratchDirectory scratch;
    // 17 frames of 4096x4096 pixels are 1088 MiB; 16 would be exactly the limit.
    run("convert -size 1x1 xc:red -repage 4096x4096+0+0 -duplicate 16 long.gif");
    LogCapture log;
    int frames = 0;
    EXPECT_EQ(LoadImageAnim("long.gif", &frames).data, nullptr);
    // The refusal reports 1 frame though it returns no data, so callers have to test the data.
    EXPECT_EQ(frames, 1);
    EXPECT_THAT(log.takeWarnings(),
                ElementsAre("WARNING: IMAGE: GIF animation of 17 frames of 4096x4096 pixels is over the limit of "
                            "1024 MiB"));

    // The limit is on all frames together; one frame of 64 MiB still loads from the same file.
    const ScopedImage first(LoadImage("long.gif"));
    EXPECT_EQ(first.width, 4096);
    EXPECT_EQ(static_cast<const Color*>(first.data)[0], (Color{255, 0, 0, 255}));

    // A frame's control block of another size is read as that many bytes, by the decoder and by the count alike.
    std::string odd = contentsOf("long.gif");
    int changed = 0;
    // The changed byte stops the pattern from matching at the same place, so searching again from
    // at moves on.
    for (size_t at = odd.find("\x21\xF9\x04"); at != std::string::npos; at = odd.find("\x21\xF9\x04", at)) {
        odd[at + 2] = '\x05';
        changed++;
    }
    ASSERT_EQ(changed, 17);
    createFile("odd.gif", odd);
    EXPECT_EQ(LoadImageAnim("odd.gif", &frames).data, nullptr);
    EXPECT_THAT(log.takeWarnings(),
                ElementsAre("WARNING: IMAGE: GIF animation of 17 frames of 4096x4096 pixels is over the limit of "
                            "1024 MiB"));
}

} // namespace
