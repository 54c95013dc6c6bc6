#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <vector>

using namespace zorvik::test;
using namespace testing;

namespace {

template <typename T>
auto nearEach(const std::vector<T>& expected)
{
    std::vector<Matcher<T>> each;
    for (const T& value : expected) each.push_back(near(value, 1e-4f));
    return ElementsAreArray(each);
}

constexpr Color kInk{10, 20, 30, 255}, kSelected{200, 0, 0, 255}, kBack{0, 0, 200, 128};

class TextDrawing : public Test {
protected:
    void SetUp() override
    {
        LoadFontDefault();
        font = GetFontDefault();
        driver.takeDraws();
    }
    void TearDown() override { UnloadFontDefault(); }

    /// The top-left corners of the glyph quads drawn since the last call.
    std::vector<Vector2> corners()
    {
        std::vector<Vector2> result;
        for (const GlDraw& draw : driver.takeDraws())
            for (size_t v = 0; v + 3 < draw.positions.size(); v += 4)
                if (draw.texture == font.texture.id) result.push_back({draw.positions[v].x, draw.positions[v].y});
        return result;
    }

    /// The glyph rectangle that each quad samples, from its texture coordinates.
    std::vector<Rectangle> sampled()
    {
        std::vector<Rectangle> result;
        for (const GlDraw& draw : driver.takeDraws())
            for (size_t v = 0; v + 3 < draw.texcoords.size(); v += 4) {
                const Vector2 a = draw.texcoords[v], c = draw.texcoords[v + 2];
                result.push_back({std::round(a.x * 128), std::round(a.y * 128), std::round((c.x - a.x) * 128),
                                  std::round((c.y - a.y) * 128)});
            }
        return result;
    }

    LogCapture log;
    RecordingGl driver;
    Font font{};
};

/// A font of the given codepoints, whose glyph i lies at (i, 0) in a 64-pixel atlas.
struct SmallFont {
    explicit SmallFont(std::vector<int> codepoints, int baseSize = 10)
    {
        for (int codepoint : codepoints) glyphs.push_back({codepoint, 0, 0, 0, {}});
        for (size_t i = 0; i < codepoints.size(); i++) recs.push_back({float(i), 0, 1, float(baseSize)});
        font = {baseSize, int(codepoints.size()), {7, 64, 64, 1, PIXFMT_GRAY8_ALPHA8}, recs.data(), glyphs.data()};
    }
    std::vector<Glyph> glyphs;
    std::vector<Rectangle> recs;
    Font font;
};

} // namespace

TEST_F(TextDrawing, GlyphQuadsAreThoseOfTexturePro)
{
    const auto drawBoth = [&] {
        DrawTextEx(font, "Ab", {3.5f, 7.25f}, 20, 2, kInk);
        const std::vector<GlDraw> text = driver.takeDraws();
        DrawTexturePro(font.texture, font.recs['A' - 32], {3.5f, 7.25f, 12, 20}, {0, 0}, 0, kInk);
        DrawTexturePro(font.texture, font.recs['b' - 32], {3.5f + 12 + 2, 7.25f, 10, 20}, {0, 0}, 0, kInk);
        const std::vector<GlDraw> sprites = driver.takeDraws();
        ASSERT_EQ(text.size(), 1u);
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_THAT(text[0].positions, nearEach(sprites[0].positions));
        EXPECT_THAT(text[0].texcoords, nearEach(sprites[0].texcoords));
        EXPECT_EQ(text[0].colors, sprites[0].colors);
        EXPECT_EQ(text[0].texture, font.texture.id);
    };
    drawBoth();
    // A program's own transform applies to glyphs as it does to sprites.
    zkPushMatrix();
    zkTranslatef(40, 10, 0);
    zkRotatef(30, 0, 0, 1);
    zkScalef(1.5f, 0.5f, 1);
    drawBoth();
    zkPopMatrix();
}

TEST_F(TextDrawing, DefaultSizesAndSpacing)
{
    // Size 5 draws as 10 with spacing 1, and 25 draws at scale 2.5 with spacing 2.
    DrawText("AB", 1, 2, 5, kInk);
    EXPECT_THAT(corners(), ElementsAre(near<Vector2>({1, 2}), near<Vector2>({1 + 6 + 1, 2})));
    DrawText("AB", 0, 0, 25, kInk);
    EXPECT_THAT(corners(), ElementsAre(near<Vector2>({0, 0}), near<Vector2>({6 * 2.5f + 2, 0})));
    EXPECT_EQ(MeasureText("AB", 5), 6 + 6 + 1);
    EXPECT_EQ(MeasureText("AB", 20), 12 + 12 + 2);
}

TEST_F(TextDrawing, LinesBlanksAndBadBytes)
{
    DrawTextEx(font, "A\nB", {0, 0}, 10, 1, kInk);
    EXPECT_THAT(corners(), ElementsAre(near<Vector2>({0, 0}), near<Vector2>({0, 15})));
    // Blanks advance without a quad. A lead byte without its continuation is a '?' of one byte.
    DrawTextEx(font,
               "A \tB\xC3"
               "A",
               {0, 0}, 10, 1, kInk);
    EXPECT_THAT(sampled(), ElementsAre(near(font.recs['A' - 32]), near(font.recs['B' - 32]), near(font.recs['?' - 32]),
                                       near(font.recs['A' - 32])));
    // The tab, which the font lacks, advances as wide as '_'.
    DrawTextEx(font, "A \tB", {0, 0}, 10, 1, kInk);
    EXPECT_THAT(corners(), ElementsAre(near<Vector2>({0, 0}), near<Vector2>({7 + 4 + 6, 0})));
    // A codepoint that the font lacks draws glyph 63, which is '_'.
    DrawTextEx(font, "\xE2\x82\xAC", {0, 0}, 10, 1, kInk);
    EXPECT_THAT(sampled(), ElementsAre(near(font.recs['_' - 32])));
}

TEST_F(TextDrawing, LineSpacingFollowsTheBaseSize)
{
    SmallFont small({'A', 'B'}, 15);
    // 15 + 15 / 2 is 22, at scale 2.
    DrawTextEx(small.font, "A\nB", {0, 0}, 30, 0, kInk);
    const std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].positions[4].y, 44);
}

TEST(GlyphIndex, FindsTheFirstMatchOrFallsBack)
{
    const struct {
        std::vector<int> codepoints;
        int codepoint, index;
    } cases[] = {
        {{32, 33, 34, 35}, 34, 2},
        {{10, 20, 30, 40, 50}, 40, 3},
        {{50, 10, 30, 10}, 10, 1}, // in array order, not sorted
        {{5, 7, 7, 9}, 7, 1},      // the first of two
        {{5, 6, 7}, 99, 0},        // a font of 63 glyphs or fewer falls back to its first
        {{}, 65, 63},              // a font without glyphs answers 63
    };
    for (const auto& c : cases) {
        const SmallFont small(c.codepoints);
        EXPECT_EQ(GetGlyphIndex(small.font, c.codepoint), c.index) << c.codepoint;
    }
    std::vector<int> many;
    for (int i = 0; i < 20000; i++) many.push_back(32 + i + (i > 9000 ? 100 : 0));
    const SmallFont large(many);
    EXPECT_EQ(GetGlyphIndex(large.font, 32), 0);
    EXPECT_EQ(GetGlyphIndex(large.font, 32 + 9000), 9000);
    EXPECT_EQ(GetGlyphIndex(large.font, 32 + 9001 + 100), 9001);
    EXPECT_EQ(GetGlyphIndex(large.font, 32 + 9050), 63);
    EXPECT_EQ(GetGlyphIndex(large.font, -5), 63);
}

TEST(GlyphIndex, AnswersForTheArrayAsItStandsAtTheCall)
{
    // The same block filled twice, as a reused stack or heap block is, and then edited in place.
    SmallFont font({65, 66, 67, 68, 69});
    for (int codepoint = 65; codepoint <= 69; codepoint++)
        EXPECT_EQ(GetGlyphIndex(font.font, codepoint), codepoint - 65);
    const int refilled[] = {65, 68, 67, 66, 69};
    for (int i = 0; i < 5; i++) font.glyphs[size_t(i)].codepoint = refilled[i];
    EXPECT_EQ(GetGlyphIndex(font.font, 66), 3);
    EXPECT_EQ(GetGlyphIndex(font.font, 68), 1);
    font.glyphs[1].codepoint = 67; // now before the other 67
    EXPECT_EQ(GetGlyphIndex(font.font, 67), 1);
    EXPECT_EQ(GetGlyphIndex(font.font, 68), 0); // gone, and a font of 63 glyphs or fewer falls back to its first

    // A large font whose order breaks far from its start.
    std::vector<int> many;
    for (int i = 0; i < 1000; i++) many.push_back(32 + i);
    SmallFont large(many);
    EXPECT_EQ(GetGlyphIndex(large.font, 32 + 900), 900);
    large.glyphs[800].codepoint = 32 + 900;
    EXPECT_EQ(GetGlyphIndex(large.font, 32 + 900), 800);
    EXPECT_EQ(GetGlyphIndex(large.font, 32 + 800), 63);
}

TEST(TextMeasure, FollowsTheLayout)
{
    SmallFont small({'a', 'b', 'c', '\n'});
    small.glyphs[1].advance = 4;
    small.glyphs[2].offsetX = 2; // counts only without an advance
    const struct {
        const char* text;
        float size, spacing;
        Vector2 expected;
    } cases[] = {
        {"", 10, 3, {-3, 10}},
        {"ab\n", 10, 0, {5, 25}},
        {"abc", 20, 1, {(1 + 4 + 3) * 2 + 2, 20}},
        {"aaaaa\nb", 10, 1, {5 + 4, 25}}, // the widest line
        {"b\naaa", 10, 1, {4 + 2, 25}},   // the widest (4) and the most glyphs (3) are apart
        {"\xC3"
         "a",
         10,
         0,
         {1 + 1, 10}}, // a bad byte is one glyph, which this font lacks and takes as 'a'
    };
    for (const auto& c : cases)
        EXPECT_THAT(MeasureTextEx(small.font, c.text, c.size, c.spacing), near(c.expected)) << c.text;
    EXPECT_THAT(MeasureTextEx(Font{}, "abc", 10, 1), near(Vector2{0, 0}));
}

TEST_F(TextDrawing, BoxedTextBreaksByGlyphsOrWords)
{
    // In the default font at size 10 with spacing 1, A to D take 7 pixels each and the space 4.
    DrawTextRec(font, "ABCD", {0, 0, 20, 100}, 10, 1, false, kInk);
    EXPECT_THAT(corners(), ElementsAre(near<Vector2>({0, 0}), near<Vector2>({7, 0}), near<Vector2>({0, 15}),
                                       near<Vector2>({7, 15})));
    DrawTextRec(font, "AB CD", {0, 0, 30, 100}, 10, 1, true, kInk);
    EXPECT_THAT(corners(), ElementsAre(near<Vector2>({0, 0}), near<Vector2>({7, 0}), near<Vector2>({0, 15}),
                                       near<Vector2>({7, 15})));
    // Without a blank, a word breaks before the glyph that overflows; a newline ends its line at once.
    DrawTextRec(font, "ABCD", {10, 20, 20, 100}, 10, 1, true, kInk);
    EXPECT_THAT(corners(), ElementsAre(near<Vector2>({10, 20}), near<Vector2>({17, 20}), near<Vector2>({10, 35}),
                                       near<Vector2>({17, 35})));
    DrawTextRec(font, "A\nB", {0, 0, 100, 100}, 10, 1, true, kInk);
    EXPECT_THAT(corners(), ElementsAre(near<Vector2>({0, 0}), near<Vector2>({0, 15})));
}

TEST_F(TextDrawing, BoxedTextStopsAtTheBottom)
{
    DrawTextRec(font, "A\nB\nC", {0, 0, 100, 20}, 10, 1, false, kInk);
    EXPECT_THAT(corners(), ElementsAre(near<Vector2>({0, 0})));
    DrawTextRec(font, "A", {0, 0, 100, 19}, 20, 1, false, kInk); // lower than the glyphs
    EXPECT_THAT(corners(), IsEmpty());
}

TEST_F(TextDrawing, SelectedGlyphsHaveTheirOwnColoursAndBackground)
{
    DrawTextRecEx(font, "ABC", {5, 0, 100, 100}, 10, 1, false, kInk, 1, 1, kSelected, kBack);
    std::vector<Color> glyphColours;
    std::vector<Rectangle> backgrounds;
    for (const GlDraw& draw : driver.takeDraws())
        for (size_t v = 0; v + 3 < draw.positions.size(); v += 4) {
            if (draw.texture == font.texture.id) glyphColours.push_back(draw.colors[v]);
            if (draw.colors[v] == kBack) {
                const Vector3 a = draw.positions[v], c = draw.positions[v + 2];
                backgrounds.push_back({a.x, a.y, c.x - a.x, c.y - a.y});
            }
        }
    EXPECT_THAT(glyphColours, ElementsAre(kInk, kSelected, kInk));
    EXPECT_THAT(backgrounds, ElementsAre(near(Rectangle{5 + 7 - 1, 0, 7, 10})));

    // With word wrap, the selection counts glyphs across the lines.
    DrawTextRecEx(font, "AB CD", {0, 0, 30, 100}, 10, 1, true, kInk, 3, 2, kSelected, kBack);
    glyphColours.clear();
    for (const GlDraw& draw : driver.takeDraws())
        for (size_t v = 0; v + 3 < draw.positions.size(); v += 4)
            if (draw.texture == font.texture.id) glyphColours.push_back(draw.colors[v]);
    EXPECT_THAT(glyphColours, ElementsAre(kInk, kInk, kSelected, kSelected));

    DrawTextRec(font, "ABC", {0, 0, 100, 100}, 10, 1, false, kInk);
    for (const GlDraw& draw : driver.takeDraws()) EXPECT_EQ(draw.texture, font.texture.id);
}

TEST_F(TextDrawing, SizesPastTheIntRangeKeepLinesInOrder)
{
    // Each line lies below the one before, however far the step takes it.
    const auto lineTops = [&] {
        std::vector<float> tops;
        for (const Vector2& corner : corners()) tops.push_back(corner.y);
        return tops;
    };
    DrawText("A\nB\nC", 0, 0, INT_MAX, kInk);
    std::vector<float> tops = lineTops();
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_TRUE(tops[0] < tops[1] && tops[1] <= tops[2]) << tops[1] << " " << tops[2];
    DrawTextEx(font, "A\nB", {0, 0}, 1e30f, 0, kInk);
    tops = lineTops();
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_LT(tops[0], tops[1]);
    DrawTextEx(font, "A\nB", {0, 0}, INFINITY, 0, kInk);
    driver.takeDraws();
    EXPECT_GE(MeasureText("ABC", INT_MAX), 0);
    DrawTextRec(font, "A\nB", {0, 0, 1e30f, 1e30f}, 1e30f, 1, false, kInk);
    tops = lineTops();
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_LT(tops[0], tops[1]);

    // A selection that starts past any text selects nothing, also as lines wrap.
    for (bool wrap : {false, true})
        DrawTextRecEx(font, "AB CD EF GH", {0, 0, 30, 100}, 10, 1, wrap, kInk, INT_MAX, INT_MAX, kSelected, kBack);
    for (const GlDraw& draw : driver.takeDraws())
        for (const Color& colour : draw.colors) EXPECT_EQ(colour, kInk);
}

TEST_F(TextDrawing, BoxedTextEndsForAnyBox)
{
    const char* text = "Some words, a\nnewline, and averyveryverylongword at the end.";
    const float sizes[] = {-10, 0, 0.5f, 1, 5, 7, 8, 30, std::nanf("")};
    for (float width : sizes)
        for (float height : {1000.f, 10.f, 0.f})
            for (bool wrap : {false, true}) DrawTextRec(font, text, {0, 0, width, height}, 10, 1, wrap, kInk);
    driver.takeDraws();
}
