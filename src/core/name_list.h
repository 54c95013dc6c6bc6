#pragma once

#include <zorvik/zorvik.h>

#include <new>
#include <string>
#include <vector>

namespace zorvik {

/// Names that the core owns and lends to the program as an array of C strings.
class NameList {
public:
    NameList() = default;
    NameList(const NameList& other) : names_(other.names_) { point(); }
    NameList(NameList&&) = default; // The names stay where they are, and so do the pointers.
    NameList& operator=(const NameList& other) { return *this = NameList(other); }
    NameList& operator=(NameList&&) = default;

    /// Leaves the name out, with a warning, when memory has run out.
    void add(const char* name)
    try {
        if (pointers_.size() == pointers_.capacity()) pointers_.reserve(2 * pointers_.size() + 1);
        const bool moves = names_.size() == names_.capacity();
        names_.emplace_back(name);
        if (moves)
            point();
        else
            pointers_.push_back(names_.back().data());
    } catch (const std::bad_alloc&) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to keep name, out of memory", name);
    }

    void clear() { *this = {}; }
    int count() const { return static_cast<int>(names_.size()); }

    /// Never null; valid until the list changes.
    char** lend()
    {
        static char* none = nullptr;
        return pointers_.empty() ? &none : pointers_.data();
    }

private:
    // Points at every name again, once they have moved. There is room: it is made before a name is added.
    void point()
    {
        pointers_.clear();
        pointers_.reserve(names_.size());
        for (std::string& name : names_) pointers_.push_back(name.data());
    }

    std::vector<std::string> names_;
    std::vector<char*> pointers_;
};

} // namespace zorvik
