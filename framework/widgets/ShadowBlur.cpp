#include "widgets/ShadowBlur.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// One pass of a running-sum box blur of half-width r over a line of n values with a stride.
void boxLine(const quint8* in, quint8* out, int n, int stride, int r)
{
    const int width = 2 * r + 1;
    // Dividing by the width through a 16-bit fixed-point reciprocal: exact enough for 8-bit values
    // and far cheaper than a division per pixel.
    const quint32 reciprocal = (1u << 16) / quint32(width) + 1;
    int sum = 0;
    // Values outside the line are transparent.
    for (int i = 0; i <= r && i < n; ++i)
        sum += in[i * stride];
    for (int i = 0; i < n; ++i) {
        out[i * stride] = quint8(std::min(255u, (quint32(sum) * reciprocal) >> 16));
        const int add = i + r + 1;
        const int sub = i - r;
        if (add < n)
            sum += in[add * stride];
        if (sub >= 0)
            sum -= in[sub * stride];
    }
}

// The vertical pass runs over a transposed copy, so that both passes read memory in order.
void transpose(const quint8* in, quint8* out, int w, int h)
{
    constexpr int block = 32;
    for (int by = 0; by < h; by += block) {
        for (int bx = 0; bx < w; bx += block) {
            const int yEnd = std::min(h, by + block);
            const int xEnd = std::min(w, bx + block);
            for (int y = by; y < yEnd; ++y)
                for (int x = bx; x < xEnd; ++x)
                    out[size_t(x) * h + y] = in[size_t(y) * w + x];
        }
    }
}

void boxBlurRows(std::vector<quint8>& values, std::vector<quint8>& scratch, int w, int h, int r)
{
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxLine(values.data() + size_t(y) * w, scratch.data() + size_t(y) * w, w, 1, r);
        values.swap(scratch);
    }
}
} // namespace

QImage shadowImage(const QImage& source, QPoint offset, double blurRadius, const QColor& color, int padding)
{
    padding = std::max(0, padding);
    const int w = source.width() + 2 * padding;
    const int h = source.height() + 2 * padding;
    QImage result(std::max(0, w), std::max(0, h), QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(source.devicePixelRatio());
    result.fill(Qt::transparent);
    if (source.isNull() || w <= 0 || h <= 0)
        return result;

    const QImage src = source.format() == QImage::Format_ARGB32_Premultiplied
                           ? source
                           : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The source's alpha, placed at the padding plus the offset.
    std::vector<quint8> alpha(size_t(w) * h, 0);
    const QPoint at(padding + offset.x(), padding + offset.y());
    for (int sy = 0; sy < src.height(); ++sy) {
        const int y = sy + at.y();
        if (y < 0 || y >= h)
            continue;
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        quint8* out = alpha.data() + size_t(y) * w;
        const int sx0 = std::max(0, -at.x());
        const int sx1 = std::min(src.width(), w - at.x());
        for (int sx = sx0; sx < sx1; ++sx)
            out[sx + at.x()] = quint8(qAlpha(line[sx]));
    }

    const int r = blurRadius > 0 ? std::max(1, int(std::lround(blurRadius / 2))) : 0;
    if (r > 0) {
        // Three passes each way; box blurs of rows and of columns commute.
        std::vector<quint8> scratch(alpha.size());
        boxBlurRows(alpha, scratch, w, h, r);
        transpose(alpha.data(), scratch.data(), w, h);
        alpha.swap(scratch);
        boxBlurRows(alpha, scratch, h, w, r);
        transpose(alpha.data(), scratch.data(), h, w);
        alpha.swap(scratch);
    }

    // One premultiplied pixel per alpha level.
    const QRgb premultiplied = qPremultiply(color.rgba());
    QRgb levels[256];
    for (int v = 0; v < 256; ++v) {
        levels[v] = qRgba((qRed(premultiplied) * v + 127) / 255, (qGreen(premultiplied) * v + 127) / 255,
                          (qBlue(premultiplied) * v + 127) / 255, (qAlpha(premultiplied) * v + 127) / 255);
    }
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        const quint8* a = alpha.data() + size_t(y) * w;
        for (int x = 0; x < w; ++x)
            line[x] = levels[a[x]];
    }
    return result;
}
