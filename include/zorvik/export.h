/// @file
/// Marks the functions that libzorvik exports.
#ifndef ZORVIK_EXPORT_H
#define ZORVIK_EXPORT_H

#ifdef __GNUC__
#define ZORVIK_API __attribute__((visibility("default")))
/// Has the compiler check a function's arguments against its printf() format.
#define ZORVIK_PRINTF(formatIndex) __attribute__((format(printf, formatIndex, (formatIndex) + 1)))
#else
#define ZORVIK_API
#define ZORVIK_PRINTF(formatIndex)
#endif

#endif
