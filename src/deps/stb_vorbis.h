// The declarations of stb_vorbis, with the library's options.
#pragma once

#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>
#undef STB_VORBIS_HEADER_ONLY

#ifdef __cplusplus
extern "C" {
#endif

/// Opens an Ogg Vorbis file, which the decoder then owns and closes; null, with nothing left allocated and the
/// file closed, when it can't be decoded.
stb_vorbis* openVorbisFile(FILE* file);

#ifdef __cplusplus
}
#endif
