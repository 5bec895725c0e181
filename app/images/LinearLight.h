#pragma once

#include <QImage>
#include <QtGlobal>

#include <array>
#include <cmath>
#include <cstdint>

// How the board shows a picture of linear light (OpenEXR, Radiance HDR): each value clipped to
// what a screen shows (0 to 1, where 1 is the picture's white) and encoded with sRGB's transfer
// curve into eight bits, its colours those of the file's primaries. Kept in a header, as both the
// program and the module of the format libraries (CodecLibrary) use it.
class LinearLight
{
public:
    // A row of linear values, red, green, blue and alpha a pixel with the colours premultiplied
    // by the alpha, into premultiplied ARGB32 pixels; values past the range are clipped, and a
    // pixel without alpha is transparent, whatever light it adds.
    static void toPremultipliedRow(const float* rgba, QRgb* out, int count)
    {
        for (int x = 0; x < count; ++x, rgba += 4) {
            const float alpha = clipped(rgba[3]);
            const uint a = uint(alpha * 255.0f + 0.5f);
            if (a == 0) {
                out[x] = 0;
                continue;
            }
            const uint red = encoded(rgba[0] / alpha), green = encoded(rgba[1] / alpha), blue = encoded(rgba[2] / alpha);
            out[x] = a == 255 ? qRgb(int(red), int(green), int(blue))
                              : qRgba(int(premultiplied(red, a)), int(premultiplied(green, a)),
                                      int(premultiplied(blue, a)), int(a));
        }
    }

    // A row of opaque linear values, red, green and blue a pixel, into opaque ARGB32 pixels.
    static void toOpaqueRow(const float* rgb, QRgb* out, int count)
    {
        for (int x = 0; x < count; ++x, rgb += 3)
            out[x] = qRgb(int(encoded(rgb[0])), int(encoded(rgb[1])), int(encoded(rgb[2])));
    }

    // One linear value as its eight-bit sRGB code.
    static uint encoded(float linear)
    {
        static const std::array<std::uint8_t, steps + 1> codes = [] {
            std::array<std::uint8_t, steps + 1> table {};
            for (int i = 0; i <= steps; ++i) {
                const double value = double(i) / steps;
                const double code = value <= 0.0031308 ? value * 12.92 : 1.055 * std::pow(value, 1.0 / 2.4) - 0.055;
                table[size_t(i)] = std::uint8_t(std::lround(code * 255.0));
            }
            return table;
        }();
        return codes[size_t(clipped(linear) * float(steps) + 0.5f)];
    }

private:
    // Fine enough that the darkest codes, a third of a thousandth of the white apart, come out
    // as a direct computation gives them.
    static constexpr int steps = 1 << 16;

    // Not a number counts as nothing.
    static float clipped(float value) { return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; }

    static uint premultiplied(uint code, uint alpha)
    {
        const uint t = code * alpha;
        return (t + t / 256 + 128) / 256;
    }
};
