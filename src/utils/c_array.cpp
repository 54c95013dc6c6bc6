/*
 * Composes a C header in memory before the file is opened, so a text that can't be built leaves an
 * existing file untouched. compose() joins the opening, the framed comment, the macros and the
 * array, whose names all start with the one that arrayName() makes. It returns an empty string on
 * failure, which writeCArray() turns into a warning and false.
 */
#include "utils/c_array.h"

#include "utils/files.h"

#include <zorvik/zorvik.h>

#include <charconv>
#include <exception>
#include <string>

namespace zorvik {
namespace {

constexpr size_t kBytesPerLine = 20;
constexpr std::string_view kLongestElement = "0xff, ";

std::string arrayName(const char* fileName)
{
    std::string name = GetFileNameWithoutExt(fileName);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c += 'A' - 'a';
    return name;
}

std::string framedComment(const CArrayHeader& header)
{
    const std::string_view lines[] = {
        "",
        header.title,
        "",
        "Written by libzorvik.",
        "Include it in one source file of your program.",
        "",
        "Edits are lost at the next export.",
        "",
    };
    const std::string rule = std::string(header.frameWidth, '/') + '\n';
    std::string text = rule;
    for (const std::string_view line : lines) {
        std::string row = std::string("// ").append(line);
        // Pads or cuts the row so that, with the closing slashes, it is frameWidth wide: 78 + 2
        // for a width of 80. A title longer than frameWidth - 5 loses its end.
        row.resize(header.frameWidth - 2, ' ');
        text += row + "//\n";
    }
    return text + rule;
}

void appendElements(std::string& text, Bytes bytes)
{
    text.reserve(text.size() + (bytes.size() + 1) * kLongestElement.size());
    for (size_t i = 0; i < bytes.size(); i++) {
        // Two hexadecimal digits hold any byte. None is padded, so 7 becomes 0x7.
        char digits[2];
        text.append("0x").append(digits, std::to_chars(digits, std::end(digits), bytes[i], 16).ptr);
        // The last element gets no separator. Lines break after elements 0, 20, 40 and so on, so
        // the first stands alone.
        if (i + 1 < bytes.size()) text += i % kBytesPerLine == 0 ? ",\n" : ", ";
    }
}

// Empty if the text would be too large.
std::string compose(const char* fileName, const CArrayHeader& header, Bytes bytes)
try {
    if (!checkedSize(bytes.size(), kLongestElement.size())) return {};

    const std::string name = arrayName(fileName);
    std::string text(header.opening);
    text.append(framedComment(header)).append("\n// ").append(header.heading).append("\n");
    for (const CArrayHeader::Macro& macro : header.macros) {
        text.append("#define ").append(name).append("_").append(macro.suffix);
        text.append(std::to_string(macro.value)).append(macro.remark).append("\n");
    }
    text += "\nstatic unsigned char " + name + "_DATA[" + std::to_string(bytes.size()) + "] = { ";
    appendElements(text, bytes);
    text += " };\n";
    return text;
} catch (const std::exception&) {
    return {};
}

} // namespace

bool writeCArray(const char* fileName, const CArrayHeader& header, Bytes bytes)
{
    const std::string text = bytes.empty() ? std::string() : compose(fileName, header, bytes);
    // Returning here matters because writeTextFile() truncates the file on opening it, even for an
    // empty text.
    if (fileName && text.empty()) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to write text file", fileName);
        return false;
    }
    return writeTextFile(fileName, text);
}

} // namespace zorvik
