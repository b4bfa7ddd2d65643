// Sound files as the sound loader decodes them: any bytes decode whole within the limits or are
// refused, and never read or write outside memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "audio/sound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DecodedSound sound;
    const std::string problem = decodeSoundBytes(std::string(reinterpret_cast<const char*>(data), size), sound);
    if (problem.empty() && (sound.channels < 1 || sound.channels > 2 ||
                            sound.samples.size() > static_cast<std::size_t>(longestSoundSeconds * 192000 * 2)))
        __builtin_trap();
    return 0;
}
