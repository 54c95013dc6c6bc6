/*
 * Checks how the batch gathers vertices into entries, each with one mode and one texture, and when
 * it sends them. Tests add vertices through send() or run classes such as Quads2D, and RecordingGl
 * notes the resulting draws. driver.draws shows what the batch has drawn by itself, while
 * takeDraws() also flushes what is pending and empties the record, so the choice between the two
 * is part of what a test states.
 */
#include "zkgl/batch.h"

#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

namespace {

constexpr Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kPlain{255, 255, 255, 255};
constexpr unsigned int kAtlas = 77, kOtherAtlas = 78;

void send(int mode, int vertices)
{
    zkBegin(mode);
    for (int i = 0; i < vertices; i++) zkVertex2i(i, 0);
    zkEnd();
}

auto drawOf(int mode, unsigned int texture, int first, size_t vertices)
{
    return AllOf(Field("mode", &GlDraw::mode, mode), Field("texture", &GlDraw::texture, texture),
                 Field("first", &GlDraw::first, first), ResultOf([](auto& d) { return d.positions.size(); }, vertices));
}

class Batch : public Test {
protected:
    LogCapture log;
    RecordingGl driver;
    // Members are built in order of declaration, so the default texture is asked for with the
    // recording driver already in place.
    const unsigned int white = GetTextureDefault().id;
};

} // namespace

TEST_F(Batch, EntriesStartOnAMultipleOfFour)
{
    // next is vertices rounded up to a multiple of four, so 5 gives 8. Each round expects white
    // for its first draw although the round before enabled kAtlas, because a flush also goes back
    // to the default texture.
    const struct {
        int mode, vertices, next;
    } cases[] = {
        {GL_LINES, 2, 4},     {GL_LINES, 4, 4},      {GL_LINES, 6, 8},       {GL_LINES, 5, 8}, {GL_TRIANGLES, 3, 4},
        {GL_TRIANGLES, 6, 8}, {GL_TRIANGLES, 9, 12}, {GL_TRIANGLES, 12, 16}, {GL_QUADS, 8, 8},
    };
    for (const auto& c : cases) {
        send(c.mode, c.vertices);
        zkEnableTexture(kAtlas);
        send(GL_QUADS, 4);
        EXPECT_THAT(driver.takeDraws(),
                    ElementsAre(drawOf(c.mode, white, 0, c.vertices), drawOf(GL_QUADS, kAtlas, c.next, 4)));
    }
}

TEST_F(Batch, ATextureLastsUntilTheModeChanges)
{
    zkEnableTexture(kAtlas);
    send(GL_QUADS, 4);
    // Disabling does not close the entry, so the next quad still joins the one with kAtlas.
    zkDisableTexture();
    send(GL_QUADS, 4);
    send(GL_LINES, 2);
    zkBegin(GL_TRIANGLES);
    zkEnableTexture(kOtherAtlas); // An empty entry keeps its mode.
    send(GL_TRIANGLES, 3);
    EXPECT_THAT(driver.takeDraws(), ElementsAre(drawOf(GL_QUADS, kAtlas, 0, 8), drawOf(GL_LINES, white, 8, 2),
                                                drawOf(GL_TRIANGLES, kOtherAtlas, 12, 3)));
}

TEST_F(Batch, FlushesOnOpeningThe256thEntry)
{
    for (unsigned int texture = 100; texture < 100 + 255; texture++) {
        zkEnableTexture(texture);
        send(GL_QUADS, 4);
    }
    // The first texture takes over the empty entry, so 255 are in use and nothing is drawn yet;
    // the lines need one more.
    EXPECT_THAT(driver.draws, IsEmpty());
    send(GL_LINES, 2);
    EXPECT_EQ(std::exchange(driver.draws, {}).size(), 255u);
    EXPECT_THAT(driver.takeDraws(), ElementsAre(drawOf(GL_LINES, white, 0, 2)));
}

TEST_F(Batch, FillsInMissingColoursAndCoordinates)
{
    send(GL_LINES, 2);
    zkTexCoord2f(0.5f, 1);
    zkColor4f(1, 0.5f, 0, 1.5f);
    send(GL_LINES, 4);
    send(GL_TRIANGLES, 3);

    // Colours become bytes by cutting off: 0.5 * 255 = 127.5 gives 127, and 1.5 * 255 gives 382,
    // whose low 8 bits are 126. A colour lasts for later vertices, a texture coordinate for one.
    const Color orange{255, 127, 0, 126};
    const std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_THAT(draws[0].colors, ElementsAre(kPlain, kPlain, orange, orange, orange, orange));
    EXPECT_THAT(draws[0].texcoords[2], near(Vector2{0.5f, 1}));
    EXPECT_THAT(draws[0].texcoords[3], near(Vector2{0, 0}));
    EXPECT_THAT(draws[1].colors, Each(orange));
}

TEST_F(Batch, DepthRisesWithEachRunAndAFlushResetsIt)
{
    send(GL_LINES, 2);
    Lines2D().add({}, kRed);
    send(GL_LINES, 2);
    const std::vector<Vector3> positions = driver.takeDraws().at(0).positions;
    EXPECT_EQ(positions.at(1).z, -1);
    EXPECT_EQ(positions.at(3).z, -1 + 5e-5f);
    // Added step by step in floats, because the comparison is exact and 1e-4f could round
    // differently.
    EXPECT_EQ(positions.at(5).z, -1 + 5e-5f + 5e-5f);

    send(GL_LINES, 2);
    EXPECT_EQ(driver.takeDraws().at(0).positions.at(0).z, -1);
}

TEST_F(Batch, ARunThatEndsNearTheLimitFlushesAndKeepsTheTransform)
{
    zkPushMatrix();
    zkTranslatef(10, 0, 0);
    // With room for 32768 vertices, 5 more give 32767, and 6 reach the limit. The check only
    // answers; the flush comes at the end of a run, not yet with 6 places left but with 4, at
    // 32764.
    send(GL_LINES, 32762);
    EXPECT_FALSE(zkCheckBufferLimit(5));
    EXPECT_TRUE(zkCheckBufferLimit(6));
    EXPECT_TRUE(zkCheckBufferLimit(INT_MAX));
    EXPECT_THAT(driver.draws, IsEmpty());

    send(GL_LINES, 2);
    EXPECT_THAT(driver.draws, ElementsAre(drawOf(GL_LINES, white, 0, 32764)));
    send(GL_LINES, 2);
    EXPECT_EQ(driver.takeDraws().at(1).positions.at(0).x, 10);
}

TEST_F(Batch, RefusesAProgramsVertexBeyondTheLimit)
{
    zkBegin(GL_QUADS);
    for (int i = 0; i <= kBatchVertices; i++) {
        zkColor3f(1, 0, 0);
        zkTexCoord2f(1, 1);
        zkVertex2i(i, 0);
    }
    zkEnd();
    EXPECT_THAT(log.takeWarnings(), ElementsAre("ERROR: ZKGL: Batch elements overflow"));
    ASSERT_THAT(driver.draws, ElementsAre(drawOf(GL_QUADS, white, 0, kBatchVertices)));
    EXPECT_THAT(driver.draws[0].colors, Each(kRed));
}

TEST_F(Batch, UploadsOnlyWhatIsUsed)
{
    zkglDraw();
    EXPECT_THAT(driver.takeCalls(), ElementsAre(GlCall{"glUseProgram", {0}}));

    send(GL_QUADS, 4);
    zkglDraw();
    // Four vertices take 4 * 3 floats of position, 4 * 2 floats of texture coordinates and 4 * 4
    // bytes of colour.
    const auto upload = [](int size) { return Field(&GlCall::arguments, ElementsAre(GL_ARRAY_BUFFER, 0, size, _)); };
    EXPECT_THAT(driver.takeCalls("glBufferSubData"), ElementsAre(upload(48), upload(32), upload(16)));
}

TEST_F(Batch, ARunSharesEntriesWithAProgramsVerticesAndFollowsItsTransform)
{
    zkPushMatrix();
    zkScalef(2, 3, 4);
    send(GL_TRIANGLES, 3);
    Triangles3D().add({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {kRed, kBlue, kRed});
    zkPopMatrix();
    zkBegin(GL_LINES); // An empty entry of another mode must not cost the quad its texture.
    Quads2D(kAtlas).add(quadCorners(1, 2, 3, 4), quadCorners(0, 0, 1, 0.5f), kBlue);

    const std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_THAT(draws, ElementsAre(drawOf(GL_TRIANGLES, white, 0, 6), drawOf(GL_QUADS, kAtlas, 8, 4)));
    EXPECT_THAT(draws[0].positions[4], near(Vector3{0, 3, 0}));
    EXPECT_THAT(draws[0].colors, ElementsAre(kPlain, kPlain, kPlain, kRed, kBlue, kRed));
    // z is -1 plus 5e-5 for each of the two runs before, and x and y are unscaled because the
    // matrix was popped.
    EXPECT_THAT(draws[1].positions[1], near(Vector3{1, 4, -0.9999f}));
    EXPECT_THAT(draws[1].texcoords[2], near(Vector2{1, 0.5f}));
}

TEST_F(Batch, AShapeLargerThanTheBatchIsSplitBetweenPrimitives)
{
    send(GL_LINES, 2);
    {
        // The braces destroy the run before the draws are taken. Its 36000 vertices go out as
        // 32766, the largest multiple of 3 within 32768, and 3234; the lines already waiting are
        // drawn first, on their own.
        Triangles2D triangles(3 * 12000);
        for (int i = 0; i < 12000; i++) triangles.add({}, kRed);
    }
    EXPECT_THAT(driver.takeDraws(), ElementsAre(drawOf(GL_LINES, white, 0, 2), drawOf(GL_TRIANGLES, white, 0, 32766),
                                                drawOf(GL_TRIANGLES, white, 0, 3234)));
    {
        Quads3D quads(kAtlas);
        for (int i = 0; i < 8193; i++) quads.add({}, kRed);
    }
    EXPECT_THAT(driver.takeDraws(), ElementsAre(drawOf(GL_QUADS, kAtlas, 0, 32768), drawOf(GL_QUADS, kAtlas, 0, 4)));
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
}
