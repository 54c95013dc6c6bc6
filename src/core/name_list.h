#pragma once

#include <string>
#include <vector>

namespace zorvik {

/// Names that the core owns and lends to the program as an array of C strings.
class NameList {
public:
    /// Leaves the name out when memory has run out.
    void add(const char* name)
    try {
        pointers_.resize(names_.size() + 1);
        names_.emplace_back(name);
    } catch (const std::bad_alloc&) {
    }

    void clear() { *this = {}; }
    int count() const { return static_cast<int>(names_.size()); }

    /// Never null; valid until the list changes.
    char** lend()
    {
        static char* none = nullptr;
        for (size_t i = 0; i < names_.size(); i++) pointers_[i] = names_[i].data();
        return names_.empty() ? &none : pointers_.data();
    }

private:
    std::vector<std::string> names_;
    std::vector<char*> pointers_;
};

} // namespace zorvik
