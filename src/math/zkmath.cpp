// The exported copies of zkmath.h's inline functions, for programs that bind to the library by name.
#pragma GCC diagnostic ignored "-Wmissing-declarations"

#define ZKMATH_API ZORVIK_API
#include <zorvik/zkmath.h>
