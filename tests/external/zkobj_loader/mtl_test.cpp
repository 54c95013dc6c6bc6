/*
 * Writes small material libraries, has zkobj_parse_mtl_file read them and compares the materials
 * that come back with the text. Library makes the call in its constructor, keeps the results and
 * frees them at its end, while read() first writes the text to test.mtl. That name is relative, so
 * each test that calls read() creates its ScratchDirectory beforehand. The collection's own files
 * are read by absolute path, and the last test checks dynamic_fgets on its own.
 */
#include "external/zkobj_loader/parsed.h"
#include "support/scratch_directory.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

using namespace zorvik::test;
using namespace testing;
using namespace std::string_literals;

namespace {

struct Library {
    explicit Library(const char* fileName) : result(zkobj_parse_mtl_file(&materials, &count, fileName)) {}
    // The destructor frees the materials, so a copy would free them a second time.
    Library(const Library&) = delete;
    // This runs after a failed parse too, so the free function has to accept a null pointer with a
    // count of 0.
    ~Library() { zkobj_materials_free(materials, count); }

    const zkobj_material& operator[](size_t i) const { return materials[i]; }

    zkobj_material* materials = nullptr;
    unsigned int count = 0;
    // Has to be declared after materials and count. Members are initialized in order of
    // declaration, so if this came first, the results written by the parse would be overwritten
    // with nullptr and 0.
    int result;
};

// The caller owns the returned object. The file is parsed before this returns, so a later call may
// overwrite test.mtl without changing earlier results.
Library* read(std::string_view text)
{
    createFile("test.mtl", text);
    return new Library("test.mtl");
}

} // namespace

TEST(MtlReader, GivesEachMaterialItsStatementsAndTheDefaults)
{
    const ScratchDirectory scratch;
    const std::unique_ptr<Library> library(read("Kd 5 5 5\nnewmtl a\n  Kd 1 0 0\nKa .5 .25 1\nKs 1 1 1\n"
                                                "Kt 0 1 0\nKe 2 2 2\nNs 96\nNi 1.5\nillum  2\nTr 0.25\n"
                                                "# Kd 0 0 1\nnewmtl b\n"));
    ASSERT_EQ(library->result, ZKOBJ_SUCCESS);
    ASSERT_EQ(library->count, 2u);
    const zkobj_material &a = (*library)[0], &b = (*library)[1];
    EXPECT_STREQ(a.name, "a");
    // Neither the Kd 5 5 5 before the first newmtl nor the Kd in the comment line reaches this
    // material.
    EXPECT_THAT(a.diffuse, ElementsAre(1, 0, 0));
    EXPECT_THAT(a.ambient, ElementsAre(0.5f, 0.25f, 1));
    EXPECT_THAT(a.specular, ElementsAre(1, 1, 1));
    EXPECT_THAT(a.transmittance, ElementsAre(0, 1, 0));
    EXPECT_THAT(a.emission, ElementsAre(2, 2, 2));
    EXPECT_EQ(a.shininess, 96);
    EXPECT_EQ(a.refractionIndex, 1.5f);
    EXPECT_EQ(a.illumination, 2);
    // Tr gives transparency, the complement of dissolve: 1 - 0.25 = 0.75.
    EXPECT_EQ(a.dissolve, 0.75f);

    // The second material has no statements of its own, so the values below are the defaults and
    // nothing carries over from the first.
    EXPECT_STREQ(b.name, "b");
    EXPECT_THAT(b.diffuse, ElementsAre(0, 0, 0)); // Statements before the first newmtl are lost.
    EXPECT_EQ(b.shininess, 1);
    EXPECT_EQ(b.refractionIndex, 1);
    EXPECT_EQ(b.dissolve, 1);
    EXPECT_EQ(b.illumination, 0);
    EXPECT_EQ(b.diffuseTexture, nullptr);
}

TEST(MtlReader, LaterStatementsReplaceEarlierOnes)
{
    const ScratchDirectory scratch;
    // Tr 0.25 alone would give a dissolve of 0.75, and the d after it replaces that with 0.5. Both
    // statements write the same field, so their order decides.
    const std::unique_ptr<Library> library(read("newmtl m\nTr 0.25\nd 0.5\nmap_Kd a.png\nmap_Kd b.png\nNs 10"));
    ASSERT_EQ(library->count, 1u);
    EXPECT_EQ((*library)[0].dissolve, 0.5f);
    EXPECT_STREQ((*library)[0].diffuseTexture, "b.png");
    EXPECT_EQ((*library)[0].shininess, 10); // The last line needs no line feed.
}

TEST(MtlReader, TextureNamesAreTheRestOfTheLine)
{
    const ScratchDirectory scratch;
    // Mixes both line endings, a doubled blank, texture options and two kinds of empty newmtl: the
    // one followed by a blank starts a material with an empty name.
    const std::unique_ptr<Library> library(read("newmtl first word only\r\nmap_Kd tex.png\r\nmap_Ka  two.png\n"
                                                "map_Ks -o 1 1 s.png\nmap_Ns n.png\nbump b.png\nmap_d a.png\n"
                                                "disp d.png\nnewmtl \nmap_bump b2.png\nnewmtl\n"));
    ASSERT_EQ(library->count, 2u);
    const zkobj_material &m = (*library)[0], &unnamed = (*library)[1];
    EXPECT_STREQ(m.name, "first word only");
    EXPECT_STREQ(m.diffuseTexture, "tex.png");
    // One blank separates the keyword from the name, and a second one belongs to the name.
    // Material names differ here, as they lose their leading blanks.
    EXPECT_STREQ(m.ambientTexture, " two.png");
    // Options are not interpreted but stay part of the name.
    EXPECT_STREQ(m.specularTexture, "-o 1 1 s.png");
    EXPECT_STREQ(m.highlightTexture, "n.png");
    EXPECT_STREQ(m.bumpTexture, "b.png");
    EXPECT_STREQ(m.alphaTexture, "a.png");
    EXPECT_STREQ(m.displacementTexture, "d.png");
    EXPECT_STREQ(unnamed.name, "");
    // bump and map_bump fill the same field.
    EXPECT_STREQ(unnamed.bumpTexture, "b2.png"); // A last "newmtl" with nothing after it is no statement.
}

TEST(MtlReader, NamesAreTheRestOfTheLineWithoutTrailingBlanks)
{
    const ScratchDirectory scratch;
    // Blanks around a name are dropped and those inside it are kept, and a tab separates as well
    // as a space does. Equal names are not merged: both lines naming red give a material.
    const std::unique_ptr<Library> library(read("newmtl red\nnewmtl  red \t\r\nnewmtl two  words \v\f\n"
                                                "newmtl\tlast word\t"));
    ASSERT_EQ(library->count, 4u);
    EXPECT_STREQ((*library)[0].name, "red");
    EXPECT_STREQ((*library)[1].name, "red");
    EXPECT_STREQ((*library)[2].name, "two  words");
    EXPECT_STREQ((*library)[3].name, "last word");
}

TEST(MtlReader, LinesEndAtLineFeedsNulsAndLoneCarriageReturns)
{
    const ScratchDirectory scratch;
    // The s suffix makes the literal a std::string that keeps its NUL. As a plain C string the
    // text would end at "newmtl c".
    const std::unique_ptr<Library> library(
        read("newmtl a\rKd 1 0 0\rnewmtl b\r\nKd 0 1 0\r\n\r\nnewmtl c\0Kd 0 0 1\nnewmtl d\rmap_Kd d.png\rNs 5\r"s));
    ASSERT_EQ(library->count, 4u);
    // The last material has no Kd line and keeps the default.
    const float diffuse[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
    for (unsigned int i = 0; i < library->count; i++) {
        EXPECT_EQ((*library)[i].name, std::string(1, char('a' + i)));
        EXPECT_THAT((*library)[i].diffuse, ElementsAreArray(diffuse[i])) << i;
    }
    EXPECT_STREQ((*library)[3].diffuseTexture, "d.png");
    EXPECT_EQ((*library)[3].shininess, 5);
}

TEST(MtlReader, FilesWithoutMaterialsAndUnreadableFiles)
{
    const ScratchDirectory scratch;
    // An empty file and one without a newmtl are both read successfully, but give no array at all.
    const std::unique_ptr<Library> empty(read("")), unnamed(read("Kd 1 1 1\n"));
    for (const Library* library : {empty.get(), unnamed.get()}) {
        EXPECT_EQ(library->result, ZKOBJ_SUCCESS);
        EXPECT_EQ(library->materials, nullptr);
        EXPECT_EQ(library->count, 0u);
    }

    // Opening a pipe for reading normally waits for a writer. None comes here, so a reader that
    // opened it that way would hang the test.
    ASSERT_EQ(mkfifo("pipe.mtl", 0600), 0);
    std::filesystem::create_directory("folder.mtl");
    // /dev/zero opens without trouble but never ends, so it must be refused by its kind and not by
    // reading it to the end.
    for (const char* name : {"missing.mtl", "pipe.mtl", "folder.mtl", "/dev/zero"}) {
        const Library library(name);
        EXPECT_EQ(library.result, ZKOBJ_ERROR_FILE) << name;
        EXPECT_EQ(library.materials, nullptr);
        EXPECT_EQ(library.count, 0u);
    }
    // Library always passes both addresses, so these calls are made directly. test.mtl exists by
    // now, which leaves the null pointer as the only reason for an error.
    zkobj_material* materials;
    unsigned int count;
    EXPECT_EQ(zkobj_parse_mtl_file(nullptr, &count, "test.mtl"), ZKOBJ_ERROR_ARGUMENT);
    EXPECT_EQ(zkobj_parse_mtl_file(&materials, nullptr, "test.mtl"), ZKOBJ_ERROR_ARGUMENT);
}

TEST(MtlReader, ReadsTheCollectionsLibraries)
{
    // The temporary path lives until the end of this declaration, which is long enough because the
    // constructor finishes the parse.
    const Library spider((kModels / "spider.mtl").c_str());
    ASSERT_EQ(spider.count, 5u);
    EXPECT_STREQ(spider[0].name, "Skin");
    EXPECT_THAT(spider[0].diffuse, ElementsAre(0.827451f, 0.792157f, 0.772549f));
    // Backslashes in a texture path are kept as written.
    EXPECT_STREQ(spider[0].diffuseTexture, ".\\wal67ar_small.jpg");
    EXPECT_STREQ(spider[4].diffuseTexture, ".\\engineflare1.jpg");

    const Library spaces((kModels / "box_spaces.mtl").c_str());
    ASSERT_EQ(spaces.count, 12u);
    EXPECT_STREQ(spaces[0].name, "Material name with many, many spaces");
    EXPECT_EQ(spaces[11].dissolve, 0.5f);

    const Library crlf((kModels / "cube_mtllib_after_g.mtl").c_str());
    ASSERT_EQ(crlf.count, 1u);
    EXPECT_STREQ(crlf[0].name, "MyMaterial");
    EXPECT_EQ(crlf[0].shininess, 200);
}

TEST(LineReader, GrowsItsBufferToHoldAWholeLine)
{
    const ScratchDirectory scratch;
    const std::string longLine(300, 'x');
    createFile("lines.txt", "short\n" + longLine + "\nlast");
    FILE* file = std::fopen("lines.txt", "r");
    // Starts as null with size 0 and is allocated by the first call. A later call may move it, so
    // earlier line pointers must not be used again. The test owns it and releases it with
    // std::free.
    char* buffer = nullptr;
    unsigned int size = 0;
    EXPECT_STREQ(dynamic_fgets(&buffer, &size, file), "short\n");
    EXPECT_EQ(size, 128u);
    EXPECT_EQ(dynamic_fgets(&buffer, &size, file), longLine + "\n");
    // The line takes 300 characters, a line feed and a NUL, 302 bytes in all. That is too much for
    // 256 and fits in 512.
    EXPECT_EQ(size, 512u);
    EXPECT_STREQ(dynamic_fgets(&buffer, &size, file), "last");
    // The end of the file gives null, but the buffer still has to be freed.
    EXPECT_EQ(dynamic_fgets(&buffer, &size, file), nullptr);
    std::fclose(file);
    std::free(buffer);
}
