// Image files as the texture loaders decode them: any bytes either decode within the budgets or
// are refused, and never read or write outside their memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "assets/image_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The file's own channels (the crate) and RGB (material textures), at a GPU's common limit.
    for (int channels : {0, 3}) {
        const DecodedImage image = decodeImageBytes(bytes, channels, 16384);
        if (image.pixels && (image.width <= 0 || image.height <= 0 ||
                             static_cast<long long>(image.width) * image.height > imagePixelBudget))
            __builtin_trap();
    }
    return 0;
}
