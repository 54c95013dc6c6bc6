/*
 * Parses OBJ text through Parsed and checks the attributes, corners, faces, shapes and materials
 * that result. Most texts start with the four positions of kSquare and add face lines, so the
 * expected position indices are easy to work out by hand. The helpers copy the C arrays into
 * vectors and build matchers for their elements. A library named by mtllib is looked up from the
 * working directory, so tests with materials first enter a scratch directory or the model
 * collection.
 */
#include "external/zkobj_loader/parsed.h"
#include "support/scratch_directory.h"

#include <gmock/gmock.h>

using namespace zorvik::test;
using namespace testing;
using namespace std::string_literals;

namespace {

constexpr int kMissing = ZKOBJ_MISSING_INDEX;

auto corner(int position, int texcoord, int normal)
{
    return AllOf(Field(&zkobj_corner::position, position), Field(&zkobj_corner::texcoord, texcoord),
                 Field(&zkobj_corner::normal, normal));
}

// A null name is given as "(null)".
auto shape(const char* name, unsigned int first, unsigned int count)
{
    // The name is turned into a std::string so that its text is compared and not its address. A
    // null pointer is replaced first, since a std::string cannot be made from one.
    return AllOf(ResultOf([](const zkobj_shape& s) { return std::string(s.name ? s.name : "(null)"); }, name),
                 Field(&zkobj_shape::firstFace, first), Field(&zkobj_shape::faceCount, count));
}

// Without corners the pointer is null and the count 0, which gives an empty vector.
std::vector<zkobj_corner> cornersOf(const Parsed& parsed)
{
    return {parsed.attrib.corners, parsed.attrib.corners + parsed.attrib.cornerCount};
}

// The copies hold the same name pointers as the originals, so they must not be used after the
// Parsed object is gone.
std::vector<zkobj_shape> shapesOf(const Parsed& parsed) { return {parsed.shapes, parsed.shapes + parsed.shapeCount}; }

// Faces count positions from 1 and the results count from 0, so "f 1 2 3 4" after this text gives
// the indices 0 1 2 3.
const std::string kSquare = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";

} // namespace

TEST(ObjReader, RefusesMissingArgumentsAndEmptyText)
{
    // Left uninitialized, because each call below has to be refused for its arguments alone.
    // Parsed always passes valid addresses for the results, so it cannot make these calls.
    zkobj_attrib attrib;
    zkobj_shape* shapes;
    zkobj_material* materials;
    unsigned int shapeCount, materialCount;
    EXPECT_EQ(zkobj_parse_obj(&attrib, &shapes, &shapeCount, &materials, &materialCount, "v 1 2 3", 0, 0),
              ZKOBJ_ERROR_ARGUMENT);
    EXPECT_EQ(zkobj_parse_obj(&attrib, &shapes, &shapeCount, &materials, &materialCount, nullptr, 5, 0),
              ZKOBJ_ERROR_ARGUMENT);
    EXPECT_EQ(zkobj_parse_obj(nullptr, &shapes, &shapeCount, &materials, &materialCount, "v 1 2 3", 7, 0),
              ZKOBJ_ERROR_ARGUMENT);
    EXPECT_EQ(zkobj_parse_obj(&attrib, &shapes, &shapeCount, nullptr, &materialCount, "v 1 2 3", 7, 0),
              ZKOBJ_ERROR_ARGUMENT);
}

TEST(ObjReader, ReadsTheAttributesOfEachLine)
{
    // Only four of these lines give data. The comment, the unknown keyword vx and the v without
    // numbers add nothing, a leading tab is skipped, and the third number of vt is dropped.
    const Parsed parsed("v 1 2 3\n\tvn 0 -1 0.5\nvt 0.25 .75 9\n# v 9 9 9\nvx 1\nv\n\nv 4 5 6");
    ASSERT_EQ(parsed.result, ZKOBJ_SUCCESS);
    EXPECT_THAT(parsed.positions(), ElementsAre(1, 2, 3, 4, 5, 6)); // The last line needs no line feed.
    ASSERT_EQ(parsed.attrib.normalCount, 1u);
    EXPECT_THAT(std::vector(parsed.attrib.normals, parsed.attrib.normals + 3), ElementsAre(0, -1, 0.5f));
    ASSERT_EQ(parsed.attrib.texcoordCount, 1u);
    EXPECT_THAT(std::vector(parsed.attrib.texcoords, parsed.attrib.texcoords + 2), ElementsAre(0.25f, 0.75f));
    EXPECT_EQ(parsed.attrib.faceCount, 0u);
    EXPECT_EQ(parsed.attrib.corners, nullptr);
    EXPECT_EQ(parsed.shapeCount, 0u);
    // Without faces the corner array is null but the shape array is not, so only shapeCount tells
    // whether there are shapes.
    EXPECT_NE(parsed.shapes, nullptr);
    EXPECT_EQ(parsed.materials, nullptr);
}

TEST(ObjReader, CornersNamePositionsTextureCoordinatesAndNormals)
{
    // The first face has four corners and becomes two triangles, which repeat its first and third
    // corners. Negative indices count back from what has been read so far: -4 is position 0 while
    // there are four positions, and -1 is position 4 after the fifth. No vt or vn line exists, so
    // -1 stays -1 there. Both 0 and the unreadable x4 give position 0.
    const Parsed parsed(kSquare + "f 1//2 1/2 3 2/3/4\nf -4 -3 -2\nv 5 5 5\nf -1/-1/-1 0 x4");
    EXPECT_THAT(cornersOf(parsed),
                ElementsAre(corner(0, kMissing, 1), corner(0, 1, kMissing), corner(2, kMissing, kMissing),
                            corner(0, kMissing, 1), corner(2, kMissing, kMissing), corner(1, 2, 3),
                            corner(0, kMissing, kMissing), corner(1, kMissing, kMissing), corner(2, kMissing, kMissing),
                            corner(4, -1, -1), corner(0, kMissing, kMissing), corner(0, kMissing, kMissing)));
}

TEST(ObjReader, FacesAreFansWhenTriangulating)
{
    // A fan joins the first corner to each following pair, so 0 1 2 3 becomes 0 1 2 and 0 2 3. Two
    // corners make no triangle, and that line adds no face.
    const std::string text = kSquare + "f 1 2 3 4\nf 1 2\nf 4 3 2";
    const Parsed fans(text);
    EXPECT_THAT(fans.positionIndices(), ElementsAre(0, 1, 2, 0, 2, 3, 3, 2, 1));
    EXPECT_THAT(fans.faceSizes(), ElementsAre(3, 3, 3));

    // With flags 0 each face keeps its own corners, and the one with two corners stays in the
    // list.
    const Parsed polygons(text, 0);
    EXPECT_THAT(polygons.positionIndices(), ElementsAre(0, 1, 2, 3, 0, 1, 3, 2, 1));
    EXPECT_THAT(polygons.faceSizes(), ElementsAre(4, 2, 3));
}

TEST(ObjReader, AFaceHasAsManyCornersAsItsLineHolds)
{
    std::string face = "f";
    for (int i = 1; i <= 100; i++) face += " " + std::to_string(i % 4 + 1) + "/1";
    const Parsed fans(kSquare + face + "\n");
    // A fan of n corners has n - 2 triangles: 100 corners give 98 triangles with 294 corners.
    EXPECT_EQ(fans.attrib.faceCount, 98u);
    EXPECT_EQ(fans.attrib.cornerCount, 3 * 98u);
    const Parsed polygon(kSquare + face + "\n", 0);
    EXPECT_THAT(polygon.faceSizes(), ElementsAre(100));

    // A real polygon of 66 corners.
    const Parsed concave(contentsOf(kModels / "concave_polygon.obj"));
    EXPECT_EQ(concave.attrib.positionCount, 64u);
    // 66 corners give 64 triangles.
    EXPECT_THAT(concave.faceSizes(), AllOf(SizeIs(64), Each(3)));
    EXPECT_THAT(cornersOf(concave), Each(Field(&zkobj_corner::normal, 0)));
}

TEST(ObjReader, ACommentEndsTheCorners)
{
    // The number sign ends the face even directly after a digit: "4#5" is corner 4 and nothing
    // more. A comment after the last corner adds no corner of its own.
    const Parsed parsed(kSquare + "f 1 2 3 # 4 made\nf 2 3 4#5\nf 1 2 3 4 #");
    EXPECT_THAT(parsed.positionIndices(), ElementsAre(0, 1, 2, 1, 2, 3, 0, 1, 2, 0, 2, 3));
}

TEST(ObjReader, LinesEndAtLineFeedsNulsAndLoneCarriageReturns)
{
    // The s suffix keeps the NUL inside the text, where it ends the third line. All five v lines
    // have to arrive despite their different endings.
    const std::string text = "v 1 1 1\r\nv 2 2 2\rv 3 3 3\0v 4 4 4\r\n\r\nf 1/1\r\nv 5 5 5\r"s;
    const Parsed parsed(text);
    EXPECT_THAT(parsed.positions(), ElementsAre(1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5));

    // Names stop before the carriage return, so that this file's material is found.
    const ScratchDirectory scratch;
    createFile("cube.mtl", "newmtl red\r\nKd 1 0 0\r\n");
    // The model's twelve triangles are followed by one more face, which lies in the group "named"
    // and uses the material red.
    const Parsed crlf(contentsOf(kModels / "cube_mtllib_after_g.obj") + "mtllib cube.mtl\r\nusemtl MyMaterial\r\n" +
                      "g named\r\nusemtl red\r\nf 1 2 3\r\n");
    EXPECT_EQ(crlf.attrib.positionCount, 8u);
    EXPECT_EQ(crlf.attrib.normalCount, 6u);
    EXPECT_EQ(crlf.attrib.faceCount, 13u);
    EXPECT_EQ(crlf.attrib.corners[0].normal, 1);
    EXPECT_THAT(shapesOf(crlf), ElementsAre(shape("Object", 0, 12), shape("named", 12, 1)));
    ASSERT_EQ(crlf.materialCount, 1u);
    // The added face is the thirteenth, so its index is 12, and red is the only material loaded.
    EXPECT_EQ(crlf.faceMaterials()[12], 0);
}

TEST(ObjReader, OverlongLinesAreSkipped)
{
    // Gives a v line of exactly the given length: six characters of start and then digits, so
    // length must be at least 6.
    const auto line = [](size_t length) { return "v 1 1 " + std::string(length - 6, '1'); };
    // 4094 characters are still read and 4095 are not. The last line is too long as well and has
    // no line feed, so the limit also holds at the end of the text.
    const Parsed parsed(line(4094) + "\n" + line(4095) + "\nv 2 2 2\n" + line(5000));
    ASSERT_EQ(parsed.attrib.positionCount, 2u);
    // The second position comes from "v 2 2 2", which shows that reading resumes at the line after
    // a skipped one.
    EXPECT_EQ(parsed.attrib.positions[3], 2);
    // The carriage return counts towards the length: 4093 characters and the return make 4094 and
    // are read, one more is too long.
    const Parsed crlf(line(4093) + "\r\n" + line(4094) + "\r\n");
    EXPECT_EQ(crlf.attrib.positionCount, 1u);
}

TEST(ObjReader, ShapesCountFaceLinesOfEachGroup)
{
    // Shapes count face lines and not triangles: the four-cornered face in "a" counts once
    // although it makes two triangles, and the "f 1 2" in " b " counts although it makes none.
    // With triangulation, firstFace is therefore no index into faceSizes. Groups without face
    // lines give no shape, and a group with an empty name has a null name.
    const Parsed parsed(kSquare + "f 1 2 3\ng a\nf 1 2 3 4\nf 1 2 3\ng skipped\no  b \nf 1 2\ng \nf 1 2 3\ng last\n");
    EXPECT_THAT(shapesOf(parsed),
                ElementsAre(shape("(null)", 0, 1), shape("a", 1, 2), shape(" b ", 3, 1), shape("(null)", 4, 1)));
    const Parsed ungrouped(kSquare + "f 1 2 3\nf 1 2 3\n");
    EXPECT_THAT(shapesOf(ungrouped), ElementsAre(shape("(null)", 0, 2)));
}

TEST(ObjReader, MaterialsAreFoundByTheirWholeName)
{
    const ScratchDirectory scratch;
    // "Ez" and "FY" have the same djb2 hash.
    createFile("names.mtl", "newmtl Ez\nnewmtl FY\nnewmtl two words \nnewmtl twice\nnewmtl twice\n");
    // The libraries come last, so names can only be matched to materials after the whole text is
    // read. A library that cannot be opened does not stop the parse.
    const Parsed parsed(kSquare + "f 1 2 3\nusemtl FY\nf 1 2 3\nusemtl Ez\nusemtl nothing\nf 1 2 3\nusemtl Ez\n"
                                  "f 1 2 3 4\nusemtl two words\nf 1 2 3\nusemtl two\nf 1 2 3\nusemtl twice\nf 1 2 3\n"
                                  "usemtl  FY \t\r\nf 1 2 3\nusemtl two words  \nf 1 2 3\n"
                                  "mtllib missing.mtl\nmtllib names.mtl\n");
    ASSERT_EQ(parsed.materialCount, 5u);
    // The hashes agree because 69 * 33 + 122 and 70 * 33 + 89 are both 2399, so the names
    // themselves must be compared to get 0 and 1 here. An unknown name or a mere part of one gives
    // -1, and of two equal names the later material, 4, is used. The face with four corners has
    // two entries.
    EXPECT_THAT(parsed.faceMaterials(), ElementsAre(-1, 1, -1, 0, 0, 2, -1, 4, 1, 2));

    // Without a line ending, the last line is read from a copy, but its name from the text.
    const std::string lastLine = "v 1 2 3\nusemtl FY\nf 1 1 1\nmtllib names.mtl";
    // The array has the exact size of the text, without the NUL that a std::string keeps behind
    // it, so a read past the end would leave the allocation.
    const auto exact = std::make_unique_for_overwrite<char[]>(lastLine.size()); // Nothing follows it.
    std::copy(lastLine.begin(), lastLine.end(), exact.get());
    const Parsed unterminated(std::string_view(exact.get(), lastLine.size()));
    EXPECT_THAT(unterminated.faceMaterials(), ElementsAre(1));

    // Blanks around the library's file name are dropped, as they are for material names.
    const Parsed blankAfterLibrary("v 1 2 3\nusemtl FY\nf 1 1 1\nmtllib  names.mtl \t\n");
    EXPECT_THAT(blankAfterLibrary.faceMaterials(), ElementsAre(1));

    const Parsed withoutLibrary("v 1 2 3\nusemtl Ez\nf 1 1 1\n");
    EXPECT_THAT(withoutLibrary.faceMaterials(), ElementsAre(-1));

    // Destroyed before scratch, as it was created later, so the working directories are restored
    // in reverse order.
    const InDirectory models(kModels);
    const Parsed real(contentsOf(kModels / "cube_usemtl.obj"));
    ASSERT_EQ(real.materialCount, 2u);
    EXPECT_THAT(real.faceMaterials(), ElementsAre(-1, -1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0));

    // Their usemtl lines end in blanks that their newmtl lines lack or hold fewer of.
    for (const char* name : {"box_mat_with_spaces.obj", "space_in_material_name.obj"}) {
        const Parsed spaced(contentsOf(kModels / name));
        ASSERT_GT(spaced.materialCount, 0u) << name;
        // Each also holds for an empty list, so the list is checked for being non-empty too.
        EXPECT_THAT(spaced.faceMaterials(), AllOf(Not(IsEmpty()), Each(0))) << name;
    }
}

TEST(ObjReader, EveryModelOfTheCollectionParses)
{
    const InDirectory models(kModels);
    for (const auto& entry : std::filesystem::directory_iterator(kModels)) {
        if (entry.path().extension() != ".obj") continue;
        const std::string text = contentsOf(entry.path());
        for (const unsigned int flags : {0u, unsigned{ZKOBJ_FLAG_TRIANGULATE}}) {
            const Parsed parsed(text, flags);
            ASSERT_EQ(parsed.result, ZKOBJ_SUCCESS) << entry.path();
            const zkobj_attrib& a = parsed.attrib;
            unsigned int corners = 0;
            for (const int size : parsed.faceSizes()) corners += size;
            // The sizes have to add up to the number of corners, with triangulation and without,
            // or a walk through the faces would lose its place in the corner array.
            EXPECT_EQ(corners, a.cornerCount) << entry.path();
            // The count is cast to int because a face without a material has -1, which would
            // become a huge number in an unsigned comparison.
            for (const int material : parsed.faceMaterials()) EXPECT_LT(material, int(parsed.materialCount));
            for (const zkobj_shape& s : shapesOf(parsed)) EXPECT_GT(s.faceCount, 0u);
        }
    }
    // Still inside the model directory, so the library that the model names is found.
    const Parsed spider(contentsOf(kModels / "spider.obj"));
    EXPECT_EQ(spider.materialCount, 5u);
    EXPECT_EQ(spider.attrib.positionCount, 762u);
    EXPECT_THAT(spider.positionIndices(), Each(AllOf(Ge(0), Lt(762))));
    EXPECT_THAT(spider.faceMaterials(), Each(AllOf(Ge(0), Lt(5))));
    ASSERT_EQ(spider.shapeCount, 19u);
    EXPECT_STREQ(spider.shapes[0].name, "HLeib01");
}
