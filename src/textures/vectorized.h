// Lets the compiler use AVX2 for a plain loop, on the processors that have it.
#pragma once

namespace zorvik {

template <auto kLoop>
[[gnu::target("avx2"), gnu::flatten]] void runWithAvx2(auto... arguments)
{
    kLoop(arguments...);
}

/// Calls the function `kLoop`, compiled for the widest vectors at hand. The results are the same either way.
template <auto kLoop>
void vectorized(auto... arguments)
{
    if (__builtin_cpu_supports("avx2"))
        runWithAvx2<kLoop>(arguments...);
    else
        kLoop(arguments...);
}

} // namespace zorvik
