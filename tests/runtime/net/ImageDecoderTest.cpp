/*
 * Feeds encoded images to ImageDecoder and checks the size, opacity and pixels that come out, or
 * the FormatError thrown instead. The inputs are made in memory: PNGs by cairo, a JPEG by
 * stb_image_write and a GIF from literal bytes. Damaged inputs are made by cutting or patching the
 * good ones. Pixels read directly from the bitmap are premultiplied, while getPixel32 gives
 * straight colour, and the expected values follow that difference.
 */
#include "runtime/net/ImageDecoder.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "runtime/core/Errors.h"

namespace runtime {
namespace {

using Bytes = std::vector<std::uint8_t>;

BitmapDataPtr decode(const Bytes& bytes) { return ImageDecoder::decode(ByteArray(bytes)); }

// Cairo hands over the PNG piece by piece, so each piece is appended to the vector behind closure;
// a status other than success would stop the writing.
cairo_status_t appendToBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<Bytes*>(closure)->insert(static_cast<Bytes*>(closure)->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// A PNG of the given premultiplied pixels, written by cairo.
Bytes pngOf(int width, int height, const std::vector<std::uint32_t>& pixels, cairo_format_t format = CAIRO_FORMAT_ARGB32) {
    cairo_surface_t* surface = cairo_image_surface_create(format, width, height);
    // Cairo requires a flush before its pixel memory is touched directly, and the mark_dirty call
    // after the loop tells it that the memory has changed.
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are found by the stride in bytes, since cairo may pad them, whereas the input
            // vector is packed by width.
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = pixels[static_cast<std::size_t>(y * width + x)];
        }
    }
    cairo_surface_mark_dirty(surface);
    Bytes bytes;
    cairo_surface_write_to_png_stream(surface, &appendToBytes, &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

// Takes ints so that characters and numbers can share one list without narrowing errors; each is
// cut to its low byte.
Bytes bytesOf(std::initializer_list<int> values) {
    Bytes bytes;
    for (int value : values) bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

// Two pixels, red and blue, in a GIF written out by hand (LZW codes 4 0 1 5 at three bits).
Bytes twoPixelGif() {
    // The codes are packed from the lowest bit up: 4 + (0 << 3) + (1 << 6) + (5 << 9) is 0x0A44,
    // stored as 0x44, 0x0A.
    return bytesOf({'G', 'I', 'F', '8', '7', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF,
                             0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x44, 0x0A, 0, 0x3B});
}

TEST(ImageDecoderTest, PngKeepsItsColoursAndTransparency) {
    BitmapDataPtr bitmap = decode(pngOf(3, 2, {0xFFFF0000, 0x80008000, 0x00000000,
                                                             0xFF0000FF, 0xFFFFFFFF, 0x40404040}));
    ASSERT_EQ(bitmap->width(), 3);
    ASSERT_EQ(bitmap->height(), 2);
    EXPECT_TRUE(bitmap->transparent());
    const std::vector<std::uint32_t> premultiplied(bitmap->pixels(), bitmap->pixels() + 6);
    EXPECT_EQ(premultiplied, (std::vector<std::uint32_t>{0xFFFF0000, 0x80008000, 0x00000000,
                                                          0xFF0000FF, 0xFFFFFFFF, 0x40404040}));
    // The stored green 0x80 under alpha 0x80 is full green once the alpha is divided out: 0x80 *
    // 255 / 0x80 = 0xFF.
    EXPECT_EQ(bitmap->getPixel32(1, 0), 0x8000FF00u);
}

TEST(ImageDecoderTest, PngWithoutAlphaComesOutOpaque) {
    // RGB24 ignores the top byte, so the zeros there must not come back as transparency; the
    // decoder has to supply 0xFF.
    BitmapDataPtr bitmap = decode(pngOf(2, 1, {0x00123456, 0x00FEDCBA}, CAIRO_FORMAT_RGB24));
    EXPECT_EQ(bitmap->pixels()[0], 0xFF123456u);
    EXPECT_EQ(bitmap->pixels()[1], 0xFFFEDCBAu);
}

TEST(ImageDecoderTest, JpegComesOutOpaqueWithNearlyItsColour) {
    std::vector<unsigned char> rgb;
    for (int pixel = 0; pixel < 16 * 8; ++pixel) rgb.insert(rgb.end(), {30, 90, 200});
    Bytes jpeg;
    // The lambda captures nothing, as it must to pass as a C function pointer, so the target
    // vector travels through context.
    stbi_write_jpg_to_func([](void* context, void* data, int size) {
        auto* start = static_cast<const std::uint8_t*>(data);
        static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), start, start + size);
    }, &jpeg, 16, 8, 3, rgb.data(), 95);
    BitmapDataPtr bitmap = decode(jpeg);
    ASSERT_EQ(bitmap->width(), 16);
    ASSERT_EQ(bitmap->height(), 8);
    EXPECT_FALSE(bitmap->transparent());
    std::uint32_t pixel = bitmap->getPixel32(7, 3);
    EXPECT_EQ(pixel >> 24, 0xFFu);
    // JPEG is lossy even at quality 95, so each channel may be off by up to 4.
    EXPECT_NEAR(static_cast<int>(pixel >> 16 & 0xFF), 30, 4);
    EXPECT_NEAR(static_cast<int>(pixel >> 8 & 0xFF), 90, 4);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 200, 4);
}

TEST(ImageDecoderTest, GifGivesItsPixels) {
    BitmapDataPtr bitmap = decode(twoPixelGif());
    ASSERT_EQ(bitmap->width(), 2);
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(bitmap->getPixel32(1, 0), 0xFF0000FFu);
}

TEST(ImageDecoderTest, BytesThatAreNoUsableImageFailClearly) {
    Bytes png = pngOf(2, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000});
    // The signature and header chunk take 33 bytes, so the cut at 40 leaves a readable size but no
    // complete pixel data.
    Bytes pngCut(png.begin(), png.begin() + 40);
    Bytes pngHuge = png;
    // Width and height are big-endian at offsets 16 and 20, so setting their second bytes turns 2
    // into 0x00010002. The header's checksum is left as it was, yet the case expects the complaint
    // about size, not damage.
    pngHuge[17] = pngHuge[21] = 0x01;  // claims 65538 x 65538 pixels
    Bytes gif = twoPixelGif();
    // Ten bytes end just after the width and height, before any colours or pixels.
    Bytes gifCut(gif.begin(), gif.begin() + 10);

    struct Case {
        std::string label;
        Bytes bytes;
        std::string message;  // empty: any message
    };
    const std::string notAnImage = "Image data is not PNG, JPEG or GIF.";
    const std::vector<Case> cases = {
        {"empty", {}, notAnImage},
        {"text", {'<', 'h', 't', 'm', 'l', '>'}, notAnImage},
        {"bitmap file", bytesOf({'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0}), notAnImage},
        {"png cut short", pngCut, "Image data is a damaged PNG."},
        {"png too large", pngHuge, "Image of 65538 x 65538 pixels is too large to decode."},
        {"jpeg start then noise", bytesOf({0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 4, 5, 6, 7}), ""},
        {"gif cut short", gifCut, ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        try {
            // Returning at all is the failure. Only FormatError is caught, so an exception of an
            // unrelated type also fails the test.
            decode(testCase.bytes);
            ADD_FAILURE() << "decoded";
        } catch (const FormatError& error) {
            if (!testCase.message.empty()) {
                EXPECT_EQ(error.what(), testCase.message);
            }
        }
    }
}

}  // namespace
}  // namespace runtime
