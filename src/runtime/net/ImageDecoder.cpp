/*
 * Picks a decoder by the leading bytes, never by a file name or declared type: PNG goes to cairo,
 * JPEG and GIF to stb_image. Both paths read the size from the header and pass it through
 * refuseHugeSize() before decoding pixels. Both end in a BitmapData of premultiplied ARGB32,
 * marked as changed after its pixels were written directly. Failures leave as FormatError.
 */
#include "runtime/net/ImageDecoder.h"

#include <cairo.h>
#include <stb_image.h>

#include <cstring>
#include <memory>
#include <string>

#include "runtime/core/Errors.h"

namespace runtime {

namespace {

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void refuseHugeSize(long long width, long long height) {
    // Zero sizes are refused as well. The limit is on the area, not the sides: 4096 x 4096 just
    // passes, 4097 x 4096 does not, and 16000 x 1000 does.
    if (width <= 0 || height <= 0 || width * height > ImageDecoder::MAX_PIXELS) {
        throw FormatError("Image of " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels is too large to decode.");
    }
}

bool startsWith(const ByteArray& bytes, const void* signature, std::size_t length) {
    return bytes.length() >= length && std::memcmp(bytes.data(), signature, length) == 0;
}

// The 24 bytes are the signature (8), the first chunk's length and type (4 each), then width and
// height (4 each). decodePng() reads up to there without a check of its own.
bool isPng(const ByteArray& bytes) { return bytes.length() >= 24 && startsWith(bytes, PNG_SIGNATURE, sizeof PNG_SIGNATURE); }

bool isJpeg(const ByteArray& bytes) { return startsWith(bytes, "\xFF\xD8\xFF", 3); }

bool isGif(const ByteArray& bytes) { return startsWith(bytes, "GIF87a", 6) || startsWith(bytes, "GIF89a", 6); }

long long bigEndianWord(const std::uint8_t* data) {
    // The top byte is widened before the shift; as an int, a value from 0x80 up would run into the
    // sign bit.
    return (static_cast<long long>(data[0]) << 24) | (data[1] << 16) | (data[2] << 8) | data[3];
}

// The read position of cairo's PNG reader in the byte array, which is borrowed and must outlive
// the decoding.
struct PngCursor {
    const ByteArray& bytes;
    std::size_t position = 0;

    static cairo_status_t read(void* closure, unsigned char* destination, unsigned int length) {
        auto& cursor = *static_cast<PngCursor*>(closure);
        // Position never passes the length, so the subtraction cannot wrap. A truncated file ends
        // here, and cairo turns the error into the status of the surface it returns.
        if (cursor.bytes.length() - cursor.position < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(destination, cursor.bytes.data() + cursor.position, length);
        cursor.position += length;
        return CAIRO_STATUS_SUCCESS;
    }
};

BitmapDataPtr decodePng(const ByteArray& bytes) {
    // The header chunk comes first: its size is checked before cairo allocates anything.
    refuseHugeSize(bigEndianWord(bytes.data() + 16), bigEndianWord(bytes.data() + 20));
    PngCursor cursor{bytes};
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> loaded(
        cairo_image_surface_create_from_png_stream(&PngCursor::read, &cursor), &cairo_surface_destroy);
    // cairo returns an error surface rather than null; the unique_ptr releases it when this
    // throws.
    if (cairo_surface_status(loaded.get()) != CAIRO_STATUS_SUCCESS) throw FormatError("Image data is a damaged PNG.");

    int width = cairo_image_surface_get_width(loaded.get());
    int height = cairo_image_surface_get_height(loaded.get());
    auto bitmap = std::make_shared<BitmapData>(width, height, true, 0);
    // Painting onto a surface over the bitmap's own pixels turns every PNG flavour into premultiplied ARGB32.
    cairo_surface_t* target = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap->pixels()),
                                                                  CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cairo = cairo_create(target);
    // SOURCE copies colour and alpha as they are instead of blending them over what the bitmap
    // holds.
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cairo, loaded.get(), 0, 0);
    cairo_paint(cairo);
    cairo_destroy(cairo);
    // Pending drawing has to reach the bitmap's memory before the surface goes and the pixels are
    // used.
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    bitmap->markChanged();
    return bitmap;
}

std::uint32_t premultiplied(const stbi_uc* rgba) {
    std::uint32_t alpha = rgba[3];
    // Adding 127 rounds to the nearest value: channel 200 at alpha 128 gives 25727 / 255 = 100.
    // Alpha 255 leaves a channel unchanged, and alpha 0 makes it 0.
    auto scale = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
    return alpha << 24 | scale(rgba[0]) << 16 | scale(rgba[1]) << 8 | scale(rgba[2]);
}

// stb_image knows more formats, some without a signature; only JPEG and GIF are handed to it.
BitmapDataPtr decodeWithStb(const ByteArray& bytes, bool opaque) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // stb_image takes an int length, so larger input is cut to the greatest int instead of turning
    // negative.
    int length = static_cast<int>(std::min<std::size_t>(bytes.length(), static_cast<std::size_t>(INT32_MAX)));
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        throw FormatError(std::string("Image data is damaged: ") + stbi_failure_reason() + ".");
    }
    refuseHugeSize(width, height);
    // The final 4 asks for RGBA whatever the file holds, which is the layout premultiplied()
    // reads; a JPEG gets alpha 255.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rgba(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), &stbi_image_free);
    if (!rgba) throw FormatError(std::string("Image data is damaged: ") + stbi_failure_reason() + ".");

    auto bitmap = std::make_shared<BitmapData>(width, height, !opaque, 0);
    std::uint32_t* pixels = bitmap->pixels();
    const stbi_uc* source = rgba.get();
    for (long long pixel = 0; pixel < static_cast<long long>(width) * height; ++pixel) {
        pixels[pixel] = premultiplied(source + pixel * 4);
    }
    bitmap->markChanged();
    return bitmap;
}

}  // namespace

BitmapDataPtr ImageDecoder::decode(const ByteArray& bytes) {
    if (isPng(bytes)) return decodePng(bytes);
    if (isJpeg(bytes)) return decodeWithStb(bytes, true);
    if (isGif(bytes)) return decodeWithStb(bytes, false);
    throw FormatError("Image data is not PNG, JPEG or GIF.");
}

}  // namespace runtime
