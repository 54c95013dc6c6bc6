// For tests of what a function does when memory runs out.
#pragma once

#include <cstddef>

namespace zorvik::test {

/// Takes up all the address space but `roomLeft` bytes, so that no larger block can be allocated. The space is
/// never given back: call it in a child process, such as a death test's.
void fillAddressSpace(size_t roomLeft = size_t{16} << 20);

} // namespace zorvik::test
