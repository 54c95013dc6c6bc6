// Writes bytes as a C header, for the image and wave exporters.
#pragma once

#include "utils/memory.h"

#include <initializer_list>
#include <string_view>

namespace zorvik {

struct CArrayHeader {
    /// Becomes "#define NAME_<suffix><value><remark>"; the suffix brings its own padding.
    struct Macro {
        std::string_view suffix;
        long long value;
        std::string_view remark;
    };

    std::string_view opening; ///< Comes before everything else.
    size_t frameWidth;        ///< Of the comment that opens the file.
    std::string_view title;   ///< The first line of that comment.
    std::string_view heading; ///< The comment above the macros.
    std::initializer_list<Macro> macros;
};

/// Writes the header and an array NAME_DATA, NAME being the file's name in capitals, and logs the outcome.
/// C has no empty array, so with no bytes it fails and leaves the file alone.
bool writeCArray(const char* fileName, const CArrayHeader& header, Bytes bytes);

} // namespace zorvik
