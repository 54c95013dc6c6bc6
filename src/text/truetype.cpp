#include "text/font.h"

#include "utils/byte_reader.h"
#include "utils/files.h"
#include "utils/memory.h"

#include <stb/stb_truetype.h>

#include <cmath>
#include <cstring>

using namespace zorvik;

namespace {

constexpr int kFirstDefaultCodepoint = 32;
constexpr int kAtlasPadding = 2;
constexpr int kSdfPadding = 4;
constexpr unsigned char kSdfOnEdge = 128;
constexpr float kSdfPixelDistanceScale = 64.0f;
constexpr unsigned char kBitmapThreshold = 80;

constexpr size_t kDirectoryHeaderSize = 12, kTableRecordSize = 16;

/// No glyph image may be wider or higher than the largest atlas side: one that is could never be placed, and
/// the rasterizer counts the pixels of far larger ones past what an int holds.
constexpr int kLargestGlyphSide = 16384;

// The sfnt versions of TrueType outlines (two spellings), of CFF outlines and of the old PostScript wrapper.
constexpr uint32_t kSfntVersions[] = {0x00010000, 0x74727565, 0x4F54544F, 0x74797031};

struct TableMinimum {
    uint32_t tag;
    uint32_t length;
};

constexpr uint32_t tagOf(const char (&name)[5])
{
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 | uint32_t(uint8_t(name[2])) << 8 |
           uint32_t(uint8_t(name[3]));
}

// The fields that the rasterizer reads at fixed places: the index format in 'head', the metric count in
// 'hhea', the glyph count in 'maxp' and the encoding count in 'cmap'.
constexpr TableMinimum kTableMinimums[] = {
    {tagOf("head"), 54}, {tagOf("hhea"), 36}, {tagOf("maxp"), 6}, {tagOf("cmap"), 4}};

int codepointAt(const int* codepoints, int i) { return codepoints ? codepoints[i] : kFirstDefaultCodepoint + i; }

/// Whether every glyph image at this size stays within the largest glyph side, judged from the glyphs' boxes
/// before any is rasterized.
bool glyphsFit(const stbtt_fontinfo& info, int fontSize, float scale, const int* codepoints, int count, int type)
{
    // The atlas has no side longer than this, so no size or glyph image may pass it.
    if (fontSize > kLargestGlyphSide || fontSize < -kLargestGlyphSide) return false;
    if (!(scale > 0)) return true; // no image is made
    const int padding = type == FONTTYPE_SDF ? 2 * kSdfPadding : 0;
    for (int i = 0; i < count; i++) {
        int left = 0, top = 0, right = 0, bottom = 0;
        stbtt_GetCodepointBitmapBox(&info, codepointAt(codepoints, i), scale, scale, &left, &top, &right, &bottom);
        if (int64_t{right} - left + padding > kLargestGlyphSide || int64_t{bottom} - top + padding > kLargestGlyphSide)
            return false;
    }
    return true;
}

/// Gives up a glyph array for a glyph whose image could not be made: its images so far and the array go.
Glyph* failGlyph(Block<Glyph> glyphs, int codepoint)
{
    TraceLog(LOG_WARNING, "FONT: Failed to make glyph image of codepoint %i", codepoint);
    for (const Glyph& glyph : glyphs) UnloadImage(glyph.image);
    return nullptr;
}

} // namespace

bool zorvik::hasValidTableDirectory(std::span<const uint8_t> file)
{
    ByteReader reader(file);
    const uint32_t version = reader.readBigEndian<uint32_t>();
    const uint16_t tables = reader.readBigEndian<uint16_t>();
    reader.seek(kDirectoryHeaderSize);
    if (!reader.ok() || std::ranges::find(kSfntVersions, version) == std::end(kSfntVersions)) return false;
    if (reader.remaining() / kTableRecordSize < tables) return false;
    for (int i = 0; i < tables; i++) {
        const uint32_t tag = reader.readBigEndian<uint32_t>();
        reader.readBigEndian<uint32_t>(); // checksum
        const uint64_t offset = reader.readBigEndian<uint32_t>(), length = reader.readBigEndian<uint32_t>();
        if (offset + length > file.size()) return false;
        for (const TableMinimum& minimum : kTableMinimums)
            if (tag == minimum.tag && length < minimum.length) return false;
    }
    return reader.ok();
}

Glyph* LoadFontData(const char* fileName, int fontSize, int* codepoints, int count, int type)
{
    const int glyphCount = count > 0 ? count : kDefaultGlyphCount;
    // Refused before the file is read: no glyph box of such a count need be checked, nor codepoint counted.
    if (!checkedSize(glyphCount, sizeof(Glyph))) {
        TraceLog(LOG_WARNING, "FONT: Glyph count %i is too large", glyphCount);
        return nullptr;
    }
    const Block<uint8_t> file = readFile(fileName);
    if (!file) return nullptr;
    stbtt_fontinfo info;
    if (!hasValidTableDirectory(file) || !stbtt_InitFont(&info, file.data(), 0)) {
        TraceLog(LOG_WARNING, "FONT: Failed to process TTF font data");
        return nullptr;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(fontSize));
    if (!std::isfinite(scale)) {
        // The font gives no height between its ascender and descender.
        TraceLog(LOG_WARNING, "FONT: Failed to process TTF font data");
        return nullptr;
    }
    if (!glyphsFit(info, fontSize, scale, codepoints, glyphCount, type)) {
        TraceLog(LOG_WARNING, "FONT: Failed to process TTF font data");
        return nullptr;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const int lineTop = static_cast<int>(static_cast<float>(ascent) * scale);

    Block<Glyph> glyphs = allocateZeroed<Glyph>(glyphCount);
    if (!glyphs) return nullptr;
    for (int i = 0; i < glyphCount; i++) {
        const int codepoint = codepointAt(codepoints, i);
        Glyph& glyph = glyphs[i];
        glyph.codepoint = codepoint;

        int width = 0, height = 0, left = 0, top = 0;
        unsigned char* pixels = nullptr;
        // A scale of 0 or below has no box to rasterize into.
        if (scale > 0 && type == FONTTYPE_SDF && codepoint != ' ')
            pixels = stbtt_GetCodepointSDF(&info, scale, codepoint, kSdfPadding, kSdfOnEdge, kSdfPixelDistanceScale,
                                           &width, &height, &left, &top);
        else if (scale > 0 && type != FONTTYPE_SDF)
            pixels = stbtt_GetCodepointBitmap(&info, scale, scale, codepoint, &width, &height, &left, &top);
        // A glyph with a box and no image is one whose block could not be had.
        if (!pixels && width > 0 && height > 0) return failGlyph(std::move(glyphs), codepoint);
        if (!pixels) width = height = left = top = 0;

        int advanceWidth = 0, leftBearing = 0;
        stbtt_GetCodepointHMetrics(&info, codepoint, &advanceWidth, &leftBearing);
        glyph.advance = static_cast<int>(static_cast<float>(advanceWidth) * scale);
        glyph.offsetX = left;
        glyph.offsetY = top + lineTop;

        if (type == FONTTYPE_BITMAP && pixels)
            for (unsigned char& pixel : std::span(pixels, size_t(width) * size_t(height)))
                pixel = pixel < kBitmapThreshold ? 0 : 255;

        if (codepoint == ' ') {
            // The space is a blank as wide as its advance and as high as the font, in every kind of font.
            std::free(pixels);
            Block<uint8_t> blank = allocateZeroed<uint8_t>(glyph.advance, fontSize);
            if (!blank && glyph.advance > 0 && fontSize > 0) return failGlyph(std::move(glyphs), codepoint);
            width = blank ? glyph.advance : 0;
            height = blank ? fontSize : 0;
            pixels = blank.release();
        }
        glyph.image = {pixels, width, height, 1, PIXFMT_GRAY8};
    }
    return glyphs.release();
}

Font LoadFontEx(const char* fileName, int fontSize, int* codepoints, int count)
{
    Font font{};
    font.baseSize = fontSize;
    font.glyphCount = count > 0 ? count : kDefaultGlyphCount;
    font.glyphs = LoadFontData(fileName, fontSize, codepoints, font.glyphCount, FONTTYPE_DEFAULT);
    if (!font.glyphs) return GetFontDefault();

    const Image atlas = GenImageFontAtlas(font.glyphs, &font.recs, font.glyphCount, fontSize, kAtlasPadding, 0);
    font.texture = LoadTextureFromImage(atlas);
    for (int i = 0; i < font.glyphCount; i++) {
        UnloadImage(font.glyphs[i].image);
        font.glyphs[i].image = font.recs ? ImageFromImage(atlas, font.recs[i]) : Image{};
    }
    UnloadImage(atlas);
    return font;
}

void UnloadFont(Font font)
{
    const Font& builtIn = defaultFontRecord();
    if (font.glyphs == builtIn.glyphs || (font.texture.id != 0 && font.texture.id == builtIn.texture.id)) return;
    for (int i = 0; font.glyphs && i < font.glyphCount; i++) UnloadImage(font.glyphs[i].image);
    UnloadTexture(font.texture);
    std::free(font.glyphs);
    std::free(font.recs);
}
